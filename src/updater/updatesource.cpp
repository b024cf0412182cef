/*
 * Reads where updates come from and decides whether the settings file may be believed.
 * isTrustedSettingsFile checks the file and its folder through lstat, stat and writableByOthers,
 * comparing owners and write bits. readUpdateSource copies the [Update] section's keys into an
 * UpdateSource, whose members split the remote path and build the transfer URL.
 */
#include "updatesource.h"

#include "common/appfolder.h"
#include "project/linekeys.h"
#include "project/textlines.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Another user can change what lies at `info`: it belongs to neither this
// user nor root, or others (or a group that is not this user's own) may
// write it.
bool writableByOthers(const struct stat &info)
{
    // A file owned by root counts as this user's own, so a root-owned program folder passes.
    if (info.st_uid != ::geteuid() && info.st_uid != 0)
        return true;
    // Group write is allowed only when the group is this user's effective group: mode 0664 under
    // another group is refused.
    return (info.st_mode & S_IWOTH) || ((info.st_mode & S_IWGRP) && info.st_gid != ::getegid());
}

} // namespace

QString UpdateSource::url() const
{
    return QStringLiteral("ftp://") + user + u':' + password + u'@' + server;
}

QString UpdateSource::remoteFolder() const
{
    const qsizetype slash = remotePath.lastIndexOf(u'/');
    // For "/dir/sub/build.bin" this gives "/dir/sub". For "/build.bin" the slash at 0 gives "/",
    // and a path with no slash gives "".
    return slash <= 0 ? (slash == 0 ? QStringLiteral("/") : QString()) : remotePath.left(slash);
}

QString UpdateSource::remoteName() const
{
    // The text after the last slash; "/dir/" gives "", which readUpdateSource refuses.
    return remotePath.section(u'/', -1);
}

QString updateSettingsPath()
{
    return AppFolderPath() + QStringLiteral("KurumiFTP.ini");
}

bool isTrustedSettingsFile(const QString &path, QString *error)
{
    const auto refuse = [error](const QString &reason) {
        if (error)
            *error = reason;
        return false;
    };
    struct stat file {};
    // lstat rather than stat, so a symbolic link is seen as itself and refused, not followed to
    // its target.
    if (::lstat(QFile::encodeName(path).constData(), &file) != 0)
        return refuse(QStringLiteral("設定ファイルがありません: ") + path);
    if (S_ISLNK(file.st_mode) || !S_ISREG(file.st_mode))
        return refuse(QStringLiteral("設定ファイルが通常のファイルではないため使いません: ") + path);
    if (writableByOthers(file))
        return refuse(QStringLiteral("設定ファイルをほかのユーザーが書き換えられるため使いません: ") + path);
    const QString folder = QFileInfo(path).absolutePath();
    struct stat dir {};
    // The folder matters as well: whoever can write the folder can put another file under the same
    // name.
    if (::stat(QFile::encodeName(folder).constData(), &dir) != 0 || writableByOthers(dir))
        return refuse(QStringLiteral("設定ファイルのフォルダーをほかのユーザーが書き換えられるため使いません: ") + folder);
    return true;
}

bool readUpdateSource(const QString &path, UpdateSource &source, QString *error)
{
    QString text;
    if (!TextLines::readAll(path, text, error))
        return false;
    const struct {
        const char16_t *key;
        QString UpdateSource::*field;
    } keys[] = {
        {u"Server", &UpdateSource::server},
        {u"User", &UpdateSource::user},
        {u"Password", &UpdateSource::password},
        {u"RemotePath", &UpdateSource::remotePath},
        {u"PublicKey", &UpdateSource::publicKey},
    };
    bool inSection = false;
    for (const QString &line : text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")))) {
        if (line.startsWith(u'[')) {
            // Each header switches reading on or off, so keys count only between [Update] and the
            // next header. A repeated key keeps its last value.
            inSection = line.trimmed() == u"[Update]";
            continue;
        }
        const QString key = keyBeforeEquals(line).trimmed();
        if (!inSection || key.isEmpty())
            continue;
        for (const auto &entry : keys) {
            // A password keeps its blanks; the other values lose stray ones.
            if (key == entry.key)
                source.*entry.field = entry.field == &UpdateSource::password ? valueAfterEquals(line)
                                                                              : valueAfterEquals(line).trimmed();
        }
    }
    // remoteName is tested too, so a remote path ending in a slash, which names only a folder, is
    // refused.
    if (source.server.isEmpty() || source.remotePath.isEmpty() || source.remoteName().isEmpty()) {
        if (error)
            *error = QStringLiteral("更新の取得先が設定されていません");
        return false;
    }
    return true;
}
