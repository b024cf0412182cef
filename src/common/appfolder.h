#pragma once

#include <QString>

// The folder of the program file, always ending in one "/". Tests point it
// at a temporary folder.
QString AppFolderPath();
void setAppFolderPath(const QString &folder);
