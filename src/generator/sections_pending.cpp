#include "sections.h"

// Section writers not written yet; each moves to a file of its own.
void writePageHead(GenerationRun &) {}
void writeStartupWindow(GenerationRun &) {}
void writeImagePreload(GenerationRun &) {}
void writeWeekdayGreetings(GenerationRun &) {}
void writeTopicMenus(GenerationRun &) {}
void writeReplies(GenerationRun &) {}
void writeUniformFunctions(GenerationRun &) {}
void writeLibrary(GenerationRun &) {}
void writeVersionFunction(GenerationRun &) {}
void writeUserFunctions(GenerationRun &) {}
void writeBodyStart(GenerationRun &) {}
void writeWaitingMenu(GenerationRun &) {}
void writeBodyRest(GenerationRun &) {}
