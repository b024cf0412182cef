#pragma once

#include <QString>

// The version and date of a program file, as the update window shows them.
// The version comes from the tag compiled into every program of the tool
// ("KURUMI_VERSION=0.4000.0.3"), found by reading the file's bytes: the
// program is never run to ask it.
namespace VersionFile {

// "0.4000.0.3" (four parts of 0 to 65535) as the window writes it: the
// first part, the second with at least two digits, and the last two parts
// as one number ("0.4000.3"). Empty when the text is no such version.
QString versionText(const QString &fileVersion);

// The four-part version in the file's tag; empty when the file has no tag
// or cannot be read (for example while it is being replaced).
QString fileVersion(const QString &path);

// versionText() of the file's tag, or "バージョンを取得できません。".
QString fileVersionText(const QString &path);

// The file's last change in the general date form (the system's short date
// and the time with seconds); empty when the file cannot be found.
QString fileDateText(const QString &path);

} // namespace VersionFile
