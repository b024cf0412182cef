#pragma once

#include <QString>

class frmEdit;

// Pictures of the windows for a person to look at: the main window with the
// built-in sample's page in it, and the screen after "左右２画面" and a
// transfer. Writes PNG files into the folder.
void takeScreenshots(frmEdit &window, const QString &folder);
