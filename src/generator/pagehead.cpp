#include "sections.h"

// Not written yet.
void writePageHead(GenerationRun &) {}
