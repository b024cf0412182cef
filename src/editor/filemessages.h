#pragma once

#include "project/filemessages.h"

// Status-line texts for a file the author picked that could not be used.

inline QString cannotReadMessage(const QString &path, const QString &reason = QString())
{
    return cannotReadText(path, reason) + QStringLiteral("・・・");
}

inline QString cannotSaveMessage(const QString &path, const QString &reason = QString())
{
    return cannotSaveText(path, reason) + QStringLiteral("・・・");
}
