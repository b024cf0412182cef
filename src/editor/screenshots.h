#pragma once

#include <QString>

class frmEdit;

// Pictures of the windows for a person to look at: the main window with the
// page file's text in it, and the screen after "左右２画面" and a transfer.
// Writes PNG files into the folder, then ends the program.
void takeScreenshots(frmEdit &window, const QString &folder, const QString &pageFile);
