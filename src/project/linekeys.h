#pragma once

#include <QString>
#include <QStringView>

// Line-key helpers shared by the mascot file and the FTP settings file.

// Everything before the first "="; empty when the line has none.
QString keyBeforeEquals(QStringView line);
// Everything after the first "="; the whole line when it has none.
QString valueAfterEquals(QStringView line);

inline QString keyBeforeEquals(const QString &line)
{
    return keyBeforeEquals(QStringView(line));
}

inline QString valueAfterEquals(const QString &line)
{
    return valueAfterEquals(QStringView(line));
}
