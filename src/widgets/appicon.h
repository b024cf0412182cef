#pragma once

#include <QIcon>

// The program's icon in every size the desktop asks for, built into the
// program so that a copy run from its build or unpacked folder has it too.
QIcon applicationIcon();
