#include "pageexport.h"

#include "common/safefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <cstring>

namespace PageExport {

QString pathInside(const QString &folder, const QString &name)
{
    QString relative = name;
    relative.replace(u'\\', u'/');
    if (relative.isEmpty() || relative.startsWith(u'/') || relative.contains(u':'))
        return QString();
    const QStringList steps = relative.split(u'/', Qt::SkipEmptyParts);
    if (steps.isEmpty() || steps.contains(QStringLiteral("..")))
        return QString();
    return QDir(folder).filePath(steps.join(u'/'));
}

namespace {

// Where the file really lies, links resolved, is inside the folder (links
// within the folder are fine).
bool staysInside(const QString &path, const QString &folder)
{
    const QString root = QDir(folder).canonicalPath();
    const QString real = QFileInfo(path).canonicalFilePath();
    return !root.isEmpty() && real.startsWith(root + u'/');
}

// The destination, a regular file, already holds the source's bytes. Reading
// both costs far less than a safe copy, which syncs the disk for every file
// on every run.
bool holdsSameBytes(const QString &source, const QString &destination)
{
    const QFileInfo from(source);
    const QFileInfo to(destination);
    if (!to.isFile() || to.size() != from.size())
        return false;
    QFile a(source);
    QFile b(destination);
    if (!a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly))
        return false;
    constexpr qint64 Chunk = 1 << 16;
    QByteArray left(Chunk, Qt::Uninitialized);
    QByteArray right(Chunk, Qt::Uninitialized);
    for (;;) {
        const qint64 got = a.read(left.data(), Chunk);
        if (got < 0 || b.read(right.data(), Chunk) != got)
            return false;
        if (got == 0)
            return true;
        if (std::memcmp(left.constData(), right.constData(), size_t(got)) != 0)
            return false;
    }
}

} // namespace

Location locateRequiredFile(const QString &name, const QStringList &folders)
{
    for (const QString &folder : folders) {
        const QString path = pathInside(folder, name);
        if (path.isEmpty() || !QFileInfo(path).isFile())
            continue;
        if (!staysInside(path, folder))
            return {QString(), true};
        return {path, false};
    }
    return {};
}

CopyResult copyRequiredFiles(const QStringList &names, const QStringList &folders, const QString &target)
{
    CopyResult result;
    QSet<QString> seen;
    for (const QString &name : names) {
        if (name.isEmpty() || seen.contains(name))
            continue;
        seen.insert(name);
        const QString destination = pathInside(target, name);
        if (destination.isEmpty()) {
            result.refused.append(name);
            continue;
        }
        const Location found = locateRequiredFile(name, folders);
        if (found.leadsOutside) {
            result.linkedOutside.append(name);
            continue;
        }
        if (found.path.isEmpty()) {
            result.missing.append(name);
            continue;
        }
        if (QFileInfo(found.path).canonicalFilePath() == QFileInfo(destination).canonicalFilePath())
            continue;
        // Checked before any folder is made: a linked subfolder would have
        // the folders made wherever it leads.
        QString reason;
        if (!SafeFile::landsInside(destination, target)) {
            result.failed.append({name, SafeFile::leadsOutsideReason()});
            continue;
        }
        if (!QDir().mkpath(QFileInfo(destination).absolutePath()))
            result.failed.append({name, SafeFile::lastSystemReason()});
        else if (!SafeFile::landsInside(destination, target))
            result.failed.append({name, SafeFile::leadsOutsideReason()});
        else if (holdsSameBytes(found.path, destination))
            result.unchanged.append(name);
        else if (SafeFile::copy(found.path, destination, &reason))
            result.copied.append(name);
        else
            result.failed.append({name, reason});
    }
    return result;
}

} // namespace PageExport
