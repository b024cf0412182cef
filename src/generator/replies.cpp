#include "sections.h"

// Not written yet.
void writeReplies(GenerationRun &) {}
void writeUniformFunctions(GenerationRun &) {}
