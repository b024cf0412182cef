#pragma once

#include <QByteArray>
#include <QString>

class QFileDevice;

// Replacing files so that a failure never costs the file that was there:
// the new content is written beside it and renamed over it only once it is
// complete. On failure the functions return false and give the system's
// reason ("No space left on device"); the callers add the file's name.
namespace SafeFile {

// Who may read a file written here: everyone the folder lets in, or only
// its owner (files holding account data).
enum Access { Shared, OwnerOnly };

// The largest file any reader of the program takes in: far above any real
// mascot file, page or script, far below what would exhaust memory.
constexpr qint64 MaxInputSize = 256 * 1024 * 1024;

// Reads a whole file that must be an existing regular file of at most
// `limit` bytes. A pipe, a device or a folder is refused at once, without
// waiting for a writer or reading without end; so is a larger file.
// With RefuseLinks, a name that is itself a symbolic link is refused too
// (files the program fetched itself, where a link can only be planted).
enum Links { FollowLinks, RefuseLinks };
[[nodiscard]] bool readInput(const QString &path, QByteArray &bytes, QString *reason = nullptr,
                             qint64 limit = MaxInputSize, Links links = FollowLinks);

// Whether writing `path` lands inside `folder`: neither the file there nor
// any folder on the way may be a link that leads out of it, or a write
// would go through the link to a file elsewhere. Links that stay inside
// are fine; a path that does not exist yet lands where its nearest
// existing folder lies.
bool landsInside(const QString &path, const QString &folder);
// The same against the folder's canonical path, for callers that check many
// files against one folder and look the folder up once.
bool landsInsideRoot(const QString &path, const QString &canonicalRoot);
// The reason given when landsInside refuses.
QString leadsOutsideReason();

// Replaces (or creates) the file with the bytes. An existing target that is
// not a regular file (a device, a pipe, a folder) is refused, never replaced.
[[nodiscard]] bool write(const QString &path, const QByteArray &bytes, QString *reason = nullptr, Access access = Shared);

// Copies `source` over `destination` in the same way.
[[nodiscard]] bool copy(const QString &source, const QString &destination, QString *reason = nullptr);

// True when `path` exists and is no regular file (links are followed).
bool isSpecialFile(const QString &path);

// The reason a file operation failed, as the system gave it; never Qt's
// "Unknown error".
QString reasonOf(const QFileDevice &file);

// The reason the last failed system call gave (errno), in words.
QString lastSystemReason();

} // namespace SafeFile
