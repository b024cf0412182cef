#pragma once

class GenerationRun;

// The section writers, in the order the page holds them. Each one writes its
// lines into the run's line buffer and appends them (with its own section
// comment first where it has one).

void writePageHead(GenerationRun &run);          // head, style, header comment, variables
void writeStartupWindow(GenerationRun &run);     // startup message boxes
void writeImagePreload(GenerationRun &run);      // AnimeImage preload
void writeWeekdayGreetings(GenerationRun &run);  // getYoubi
void writeTopicMenus(GenerationRun &run);        // WadaiHenkou
void writeReplies(GenerationRun &run);           // HenziHenkou
void writeUniformFunctions(GenerationRun &run);  // ChgNowUniform0..2
void writeLibrary(GenerationRun &run);           // the standard script library
void writeVersionFunction(GenerationRun &run);   // getVer
void writeUserFunctions(GenerationRun &run);     // "AddProgram.txt"
void writeBodyStart(GenerationRun &run);         // end of script, sound, start of body
void writeWaitingMenu(GenerationRun &run);       // the 32 waiting-menu options
void writeBodyRest(GenerationRun &run);          // rest of the body
