#pragma once

#include <QDate>

class MascotProject;

// Fills the project with the built-in sample mascot, once: does nothing
// while defaultsLoaded is set, and sets it.
void loadSampleProject(MascotProject &project, QDate today = QDate::currentDate());

// The picture a blank mascot starts with, beside the programs like the
// sample's pictures: a grey outline that marks where the author's own
// picture goes.
inline constexpr char PlaceholderPicture[] = "kurumi_placeholder.png";

// Puts the project back to an empty mascot that still makes a working
// page: one greeting, scenario 0 with one entry the author rewrites, the
// placeholder picture as image 0 and startup picture, the design options
// the sample has, and every profile field the author fills in (names,
// author, site, mail) empty. Sets defaultsLoaded, so the sample is not
// filled in over it.
void loadBlankProject(MascotProject &project);

// Writes waiting-menu slots 0 to 19 from the date and the current name and author.
void makeWaitingMenu(MascotProject &project, QDate today = QDate::currentDate());
