#include "sections.h"

// Not written yet.
void writeWeekdayGreetings(GenerationRun &) {}
void writeTopicMenus(GenerationRun &) {}
