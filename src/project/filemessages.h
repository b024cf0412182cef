#pragma once

#include <QDir>
#include <QString>

// Sentences for a file that could not be used, naming the file and, where
// the system gave one, its reason. The editor shows them on the status line
// (with "・・・"), kurumi-cli on stderr.

inline QString fileFailureText(const QString &path, const char *what, const QString &reason)
{
    QString text = QDir::toNativeSeparators(path) + u' ' + QString::fromUtf8(what);
    if (!reason.isEmpty())
        text += u'（' + reason + u'）';
    return text;
}

inline QString cannotReadText(const QString &path, const QString &reason = QString())
{
    return fileFailureText(path, "を読み込めませんでした", reason);
}

inline QString cannotSaveText(const QString &path, const QString &reason = QString())
{
    return fileFailureText(path, "を保存できませんでした", reason);
}

inline QString notMascotFileText(const QString &path)
{
    return fileFailureText(path, "はマスコットファイルではありません", QString());
}
