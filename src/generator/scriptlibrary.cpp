#include "sections.h"

// Not written yet.
void writeLibrary(GenerationRun &) {}
