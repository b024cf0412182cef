#pragma once

#include "common/safefile.h"

#include <QString>
#include <QStringList>

// Line-based text files in the system code page (CP932).
namespace TextLines {

// Who may read a written file (SafeFile's rule).
using SafeFile::Access;
using enum SafeFile::Access;

// Splits text into lines that end at CR LF or at a lone CR; a lone LF stays
// inside its line. A final terminator does not start another line.
QStringList split(QStringView text);

// Reads a whole file as lines. On failure returns false and sets `error`.
bool read(const QString &path, QStringList &lines, QString *error = nullptr);

// Reads a whole file as one text, its line ends as they stand.
bool readAll(const QString &path, QString &text, QString *error = nullptr);

// Replaces the file with the lines, each followed by CR LF. The file is
// written safely: when anything fails the previous file stays whole, and a
// target that is no regular file (a device, a pipe) is refused.
bool write(const QString &path, const QStringList &lines, QString *error = nullptr, Access access = Shared);

// Replaces the file with the text followed by one CR LF.
[[nodiscard]] bool writeText(const QString &path, const QString &text, QString *error = nullptr);

// Replaces the file with the text exactly as it stands (plain-text saves
// of the editors), safely like write().
bool writeAll(const QString &path, const QString &text, QString *error = nullptr);

// What write puts into the file: the lines, each followed by CR LF, in CP932.
QByteArray linesBytes(const QStringList &lines);
// What writeText puts into the file, for writing one text to several files.
QByteArray textBytes(const QString &text);
// Replaces the file with bytes already encoded, written as safely as above.
bool writeBytes(const QString &path, const QByteArray &bytes, QString *error = nullptr, Access access = Shared);

} // namespace TextLines
