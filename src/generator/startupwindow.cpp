#include "sections.h"

// Not written yet.
void writeStartupWindow(GenerationRun &) {}
void writeImagePreload(GenerationRun &) {}
