/*
 * Keeps the author's work outside the mascot file: a recovery copy of the open project, with a
 * side file naming the mascot file it came from, and dated copies of each mascot file made before
 * it is saved over. Every path derives from dataFolder(), which the user's data location decides.
 * Each write first makes its folder and refuses a path that a link carries out of it. Restoring
 * reads the copy back and points the document at its origin as an unsaved change. Backups of one
 * file share one prefix, so pruning only ever counts copies of that same file.
 */
#include "worksafety.h"

#include "filemessages.h"
#include "mascotdocument.h"
#include "mascotfile.h"

#include "common/safefile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

namespace WorkSafety {

namespace {

// Sets the reason only when the caller asked for one, and returns false so that a failing step can
// end with return fail(...).
bool fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

// mkpath also succeeds for a folder that already exists, so this runs before every write.
bool makeFolder(const QString &folder, QString *error)
{
    if (QDir().mkpath(folder))
        return true;
    return fail(error, cannotSaveText(folder, SafeFile::lastSystemReason()));
}

// The file that names the mascot file a recovery file belongs to.
QString recoveryOriginPath()
{
    return QDir(dataFolder()).filePath(QStringLiteral("recovery.path"));
}

// A file of the data folder is written only where it lands inside it.
bool refuseLinkOut(const QString &path, const QString &folder, QString *error)
{
    // Returns true when the write must be refused, so callers chain checks with || and stop at the
    // first refusal.
    if (SafeFile::landsInside(path, folder))
        return false;
    fail(error, cannotSaveText(path, SafeFile::leadsOutsideReason()));
    return true;
}

} // namespace

QString dataFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)).filePath(QStringLiteral("Kurumi"));
}

QString recoveryPath()
{
    return QDir(dataFolder()).filePath(QStringLiteral("recovery.mct"));
}

QString backupFolder()
{
    return QDir(dataFolder()).filePath(QStringLiteral("backups"));
}

bool writeRecovery(const MascotDocument &document, QString *error)
{
    if (!makeFolder(dataFolder(), error))
        return false;
    // Both paths are checked before either is written, so neither file is written when either
    // would land outside the folder.
    if (refuseLinkOut(recoveryPath(), dataFolder(), error) || refuseLinkOut(recoveryOriginPath(), dataFolder(), error))
        return false;
    if (!document.saveCopy(recoveryPath(), error))
        return false;
    QString reason;
    // The origin is the document's path in UTF-8, empty for a project that has none; recovery()
    // reads it back trimmed.
    if (!SafeFile::write(recoveryOriginPath(), document.path().toUtf8(), &reason))
        return fail(error, cannotSaveText(recoveryOriginPath(), reason));
    return true;
}

bool hasRecovery()
{
    return QFileInfo(recoveryPath()).isFile();
}

Recovery recovery()
{
    Recovery r;
    // The recovery file's own modification time stands for when the work was kept; a missing file
    // gives an invalid time.
    r.time = QFileInfo(recoveryPath()).lastModified();
    QByteArray origin;
    // Read with a 64 KiB limit, far more than a path needs; an unreadable origin leaves
    // originalPath empty, as for a never-saved project.
    if (SafeFile::readInput(recoveryOriginPath(), origin, nullptr, 64 * 1024))
        r.originalPath = QString::fromUtf8(origin).trimmed();
    if (!r.originalPath.isEmpty()) {
        const QFileInfo original(r.originalPath);
        // Only an original that still exists and was written after the recovery file counts as
        // newer.
        r.olderThanOriginal = original.isFile() && original.lastModified() > r.time;
    }
    return r;
}

bool restoreRecovery(MascotDocument &document, QString *error)
{
    // Taken before the recovery file is opened; an empty origin leaves the restored project
    // without a file of its own.
    const QString original = recovery().originalPath;
    if (!document.open(recoveryPath(), error))
        return false;
    // The project still belongs to its own file, which was never saved with
    // these changes.
    document.setPath(original);
    document.markChanged();
    return true;
}

bool keepRecoveryAside(QString *error)
{
    if (!makeFolder(backupFolder(), error))
        return false;
    // Named "recovery.yyyyMMdd-HHmmss.mct" from the recovery's time, so kept recoveries sort by
    // time; the name never fits a backup prefix followed by a full stamp, so backUp never prunes
    // it.
    const QString aside = QDir(backupFolder()).filePath(
        QStringLiteral("recovery.%1.mct").arg(recovery().time.toString(QStringLiteral("yyyyMMdd-HHmmss"))));
    if (refuseLinkOut(aside, backupFolder(), error))
        return false;
    // A copy from the same second is removed first, because QFile::rename does not replace an
    // existing file.
    QFile::remove(aside);
    if (!QFile::rename(recoveryPath(), aside))
        return fail(error, cannotSaveText(aside, SafeFile::lastSystemReason()));
    // The origin goes only after the move succeeds, so a failed move leaves the recovery whole and
    // still found at start.
    QFile::remove(recoveryOriginPath());
    return true;
}

void removeRecovery()
{
    QFile::remove(recoveryPath());
    QFile::remove(recoveryOriginPath());
}

QString backupPrefix(const QString &path)
{
    const QFileInfo file(path);
    const QString full = file.absoluteFilePath();
    // The first 8 hex digits of the SHA-256 of the absolute path tell apart same-named files in
    // same-named folders.
    const QString mark = QString::fromLatin1(
        QCryptographicHash::hash(full.toUtf8(), QCryptographicHash::Sha256).toHex().left(8));
    QString folder = QFileInfo(file.absolutePath()).fileName();
    // A file at the root of the file system has a parent whose name is empty.
    if (folder.isEmpty())
        folder = QStringLiteral("root");
    // For "site/mascot.mct" this gives "mascot.site-<mark>."; completeBaseName keeps inner dots,
    // so "my.mascot.mct" starts "my.mascot.".
    return file.completeBaseName() + u'.' + folder + u'-' + mark + u'.';
}

bool backUp(const QString &path, QString *error)
{
    const QFileInfo original(path);
    // A first save has nothing to keep and succeeds here.
    if (!original.isFile())
        return true;
    if (!makeFolder(backupFolder(), error))
        return false;
    const QDir backups(backupFolder());
    const QString prefix = backupPrefix(path);
    // Two saves within one millisecond still keep two versions: the last
    // two digits count them, and the names sort by time.
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
    QString copy;
    // Tries nn from 00 up to 99; a dangling link does not "exist" to QFileInfo, so isSymLink
    // catches that case too.
    for (int n = 0; n < 100 && (copy.isEmpty() || QFileInfo::exists(copy) || QFileInfo(copy).isSymLink()); ++n)
        copy = backups.filePath(prefix + stamp + u'-' + QStringLiteral("%1").arg(n, 2, 10, QChar(u'0')) + QStringLiteral(".mct"));
    // Checked on the very name chosen, just before it is written.
    if (refuseLinkOut(copy, backupFolder(), error))
        return false;
    QString reason;
    if (!SafeFile::copy(path, copy, &reason))
        return fail(error, cannotSaveText(copy, reason));
    // Names are matched by their beginning, not as a pattern: a mascot or
    // folder name may hold "*" or "[".
    static const QRegularExpression stampForm(QStringLiteral("^\\d{8}-\\d{6}-\\d{3}-\\d{2}\\.mct$"));
    QStringList copies;
    // Sorted by name, which with the fixed-width stamp is time order, oldest first; the new copy
    // is among them.
    for (const QString &name : backups.entryList(QDir::Files, QDir::Name)) {
        if (name.startsWith(prefix) && stampForm.match(QStringView(name).sliced(prefix.size())).hasMatch())
            copies.append(name);
    }
    // With KeptVersions at 5 and six matching copies, the single oldest is removed and the new
    // copy stays.
    while (copies.size() > KeptVersions)
        QFile::remove(backups.filePath(copies.takeFirst()));
    return true;
}

} // namespace WorkSafety
