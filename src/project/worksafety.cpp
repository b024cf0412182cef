#include "worksafety.h"

#include "filemessages.h"
#include "mascotdocument.h"
#include "mascotfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace WorkSafety {

namespace {

bool fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

bool makeFolder(const QString &folder, QString *error)
{
    if (QDir().mkpath(folder))
        return true;
    return fail(error, cannotSaveText(folder));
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
    return makeFolder(dataFolder(), error) && document.saveCopy(recoveryPath(), error);
}

bool hasRecovery()
{
    return QFileInfo(recoveryPath()).isFile();
}

QDateTime recoveryTime()
{
    return QFileInfo(recoveryPath()).lastModified();
}

bool restoreRecovery(MascotDocument &document, QString *error)
{
    if (!document.open(recoveryPath(), error))
        return false;
    // The author's own file was never saved with these changes.
    document.forgetPath();
    document.markChanged();
    return true;
}

bool keepRecoveryAside(QString *error)
{
    if (!makeFolder(backupFolder(), error))
        return false;
    const QString aside = QDir(backupFolder()).filePath(
        QStringLiteral("recovery.%1.mct").arg(recoveryTime().toString(QStringLiteral("yyyyMMdd-HHmmss"))));
    QFile::remove(aside);
    if (!QFile::rename(recoveryPath(), aside))
        return fail(error, cannotSaveText(aside));
    return true;
}

void removeRecovery()
{
    QFile::remove(recoveryPath());
}

bool backUp(const QString &path, QString *error)
{
    const QFileInfo original(path);
    if (!original.isFile())
        return true;
    if (!makeFolder(backupFolder(), error))
        return false;
    const QDir backups(backupFolder());
    const QString base = original.completeBaseName();
    const QString copy = backups.filePath(QStringLiteral("%1.%2.mct").arg(
        base, QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"))));
    QFile source(path);
    if (!source.copy(copy))
        return fail(error, cannotSaveText(copy, source.errorString()));
    // The stamp sorts by time: the oldest copies of this name come first.
    const QString stampPattern = QStringLiteral(".") + QString(8, u'?') + u'-' + QString(6, u'?') + u'-'
        + QString(3, u'?') + QStringLiteral(".mct");
    QStringList copies = backups.entryList({base + stampPattern}, QDir::Files, QDir::Name);
    while (copies.size() > KeptVersions)
        QFile::remove(backups.filePath(copies.takeFirst()));
    return true;
}

} // namespace WorkSafety
