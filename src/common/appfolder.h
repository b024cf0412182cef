#pragma once

#include <QString>

// The application's work folder, always ending in one "/": the pages a run
// writes, "temp.htm", the preview pages, the upload settings, picked
// pictures and the user function file live here. A program run from its
// build or unpacked folder uses that folder; an installed one (its folder
// is the installed layout's, wherever the prefix) uses the user's own
// "Kurumi/app" data folder, given the program folder's sample files the
// first time. Which one is decided by where the program lies, never by
// whether its folder can be written: root can write anywhere, and files it
// leaves in an installed folder outlive the package and reach other users.
// Tests point it at a temporary folder.
QString AppFolderPath();
void setAppFolderPath(const QString &folder);

// Whether a program in `programFolder` is an installed one.
bool isInstalledProgramFolder(const QString &programFolder);
// The installation prefix of an installed program's folder ("/usr" for
// "/usr/lib/kurumi"); empty for a folder that is not an installed one.
QString installedPrefix(const QString &programFolder);
