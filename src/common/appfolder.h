#pragma once

#include <QString>

// The folder of the program file, always ending in one "/"; for an
// installed program whose folder the user cannot write, the user's own
// "Kurumi/app" data folder, holding copies of the program folder's sample
// files. Tests point it at a temporary folder.
QString AppFolderPath();
void setAppFolderPath(const QString &folder);
