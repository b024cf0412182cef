#pragma once

#include <QString>

// The user function file "AddProgram.txt", merged into every page. When it
// is missing it is created with a short guide for the author; an existing
// file is never touched. Returns false when it is missing and could not be
// written (the editor starts all the same).
[[nodiscard]] bool ensureAddProgramFile(const QString &path);
