#pragma once

#include <QByteArray>
#include <QString>

class QFileDevice;

// Replacing files so that a failure never costs the file that was there:
// the new content is written beside it and renamed over it only once it is
// complete. On failure the functions return false and give the system's
// reason ("No space left on device"); the callers add the file's name.
namespace SafeFile {

// Replaces (or creates) the file with the bytes. An existing target that is
// not a regular file (a device, a pipe, a folder) is refused, never replaced.
bool write(const QString &path, const QByteArray &bytes, QString *reason = nullptr);

// Copies `source` over `destination` in the same way.
bool copy(const QString &source, const QString &destination, QString *reason = nullptr);

// True when `path` exists and is no regular file (links are followed).
bool isSpecialFile(const QString &path);

// The reason a file operation failed, as the system gave it; never Qt's
// "Unknown error".
QString reasonOf(const QFileDevice &file);

// The reason the last failed system call gave (errno), in words.
QString lastSystemReason();

} // namespace SafeFile
