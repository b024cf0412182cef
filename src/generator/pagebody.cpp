#include "sections.h"

// Not written yet.
void writeVersionFunction(GenerationRun &) {}
void writeUserFunctions(GenerationRun &) {}
void writeBodyStart(GenerationRun &) {}
void writeWaitingMenu(GenerationRun &) {}
void writeBodyRest(GenerationRun &) {}
