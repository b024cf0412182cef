#pragma once

#include <QIcon>

// The program's icon in every size the desktop asks for, built into the
// program so that a copy run from its build or unpacked folder has it too.
QIcon applicationIcon();

// Sets the application's style: the platform's, with the icons every window
// asks for as it is built read only when drawn (before the first window).
void useLazyIconStyle();
