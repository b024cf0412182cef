#pragma once

#include <QDir>
#include <QString>

// Status-line texts for a file the author picked that could not be used.

inline QString cannotReadMessage(const QString &path)
{
    return QDir::toNativeSeparators(path) + QStringLiteral(" を読み込めませんでした・・・");
}

inline QString cannotSaveMessage(const QString &path)
{
    return QDir::toNativeSeparators(path) + QStringLiteral(" を保存できませんでした・・・");
}
