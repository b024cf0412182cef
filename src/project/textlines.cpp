#include "textlines.h"

#include "cp932.h"

#include "common/safefile.h"

#include <QFile>

namespace TextLines {

QStringList split(QStringView text)
{
    QStringList lines;
    forEachLine(text, [&lines](QStringView line) { lines.append(line.toString()); });
    return lines;
}

bool readBytes(const QString &path, QByteArray &bytes, QString *error)
{
    // A read that stops half-way is a failure, not a shorter file; a pipe,
    // a device or a huge file is refused before anything is read.
    return SafeFile::readInput(path, bytes, error);
}

bool readAll(const QString &path, QString &text, QString *error)
{
    QByteArray bytes;
    if (!readBytes(path, bytes, error))
        return false;
    text = Cp932::decode(bytes);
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
    return SafeFile::write(path, bytes, error, access);
}

QByteArray linesBytes(const QStringList &lines)
{
    // Encoded line by line into room for the most the lines can take: no
    // joined copy of a large file in between.
    qsizetype most = 0;
    for (const QString &line : lines)
        most += line.size() * 2 + 2;
    QByteArray bytes;
    bytes.reserve(most);
    for (const QString &line : lines) {
        Cp932::encode(line, bytes);
        bytes.append("\r\n", 2);
    }
    return bytes;
}

bool write(const QString &path, const QStringList &lines, QString *error, Access access)
{
    return writeBytes(path, linesBytes(lines), error, access);
}

QByteArray textBytes(const QString &text)
{
    QByteArray bytes = Cp932::encode(text);
    return bytes.append("\r\n");
}

qsizetype textSize(QStringView text)
{
    return Cp932::encodedSize(text) + 2;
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
