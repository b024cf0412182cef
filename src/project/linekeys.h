#pragma once

#include <QString>

// Line-key helpers shared by the mascot file and the FTP settings file.

// Everything before the first "="; empty when the line has none.
QString keyBeforeEquals(const QString &line);
// Everything after the first "="; the whole line when it has none.
QString valueAfterEquals(const QString &line);
