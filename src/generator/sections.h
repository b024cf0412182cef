#pragma once

class PageBuilder;

// The section writers, in the order the page holds them. Each one writes its
// lines into the run's line buffer and appends them (with its own section
// comment first where it has one).

void writePageHead(PageBuilder &run);          // head, style, header comment, variables
void writeStartupWindow(PageBuilder &run);     // startup message boxes
void writeImagePreload(PageBuilder &run);      // AnimeImage preload
void writeWeekdayGreetings(PageBuilder &run);  // getYoubi
void writeTopicMenus(PageBuilder &run);        // WadaiHenkou
void writeReplies(PageBuilder &run);           // HenziHenkou
void writeUniformFunctions(PageBuilder &run);  // ChgNowUniform0..2
void writeLibrary(PageBuilder &run);           // the standard script library
void writeVersionFunction(PageBuilder &run);   // getVer
void writeUserFunctions(PageBuilder &run);     // "AddProgram.txt"
void writeStartScenario(PageBuilder &run);     // "ここからテスト" pages only
void writeBodyStart(PageBuilder &run);         // end of script, sound, start of body
void writeWaitingMenu(PageBuilder &run);       // the 32 waiting-menu options
void writeBodyRest(PageBuilder &run);          // rest of the body
