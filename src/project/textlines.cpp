#include "textlines.h"

#include "cp932.h"

#include <QFile>
#include <QSaveFile>

namespace TextLines {

QStringList split(QStringView text)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\r')
            continue;
        lines.append(text.mid(start, i - start).toString());
        if (i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.append(text.mid(start).toString());
    return lines;
}

bool readAll(const QString &path, QString &text, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    text = Cp932::decode(file.readAll());
    return true;
}

bool read(const QString &path, QStringList &lines, QString *error)
{
    QString text;
    if (!readAll(path, text, error))
        return false;
    lines = split(text);
    return true;
}

bool writeBytes(const QString &path, const QByteArray &bytes, QString *error, Access access)
{
    QSaveFile file(path);
    // The mode is set on the new file before it replaces the old one, so the
    // contents are never readable by others, not even for a moment.
    const bool opened = file.open(QIODevice::WriteOnly)
        && (access == Shared || file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    if (!opened || file.write(bytes) != bytes.size() || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

bool write(const QString &path, const QStringList &lines, QString *error, Access access)
{
    QString text;
    qsizetype size = 0;
    for (const QString &line : lines)
        size += line.size() + 2;
    text.reserve(size);
    for (const QString &line : lines)
        text.append(line).append(u"\r\n");
    return writeBytes(path, Cp932::encode(text), error, access);
}

QByteArray textBytes(const QString &text)
{
    QByteArray bytes = Cp932::encode(text);
    return bytes.append("\r\n");
}

bool writeText(const QString &path, const QString &text, QString *error)
{
    return writeBytes(path, textBytes(text), error);
}

bool writeAll(const QString &path, const QString &text, QString *error)
{
    return writeBytes(path, Cp932::encode(text), error);
}

} // namespace TextLines
