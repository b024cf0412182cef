#pragma once

#include <QDate>

class MascotProject;

// Fills the project with the built-in sample mascot, once: does nothing
// while defaultsLoaded is set, and sets it.
void loadSampleProject(MascotProject &project, QDate today = QDate::currentDate());

// Writes waiting-menu slots 0 to 19 from the date and the current name and author.
void makeWaitingMenu(MascotProject &project, QDate today = QDate::currentDate());
