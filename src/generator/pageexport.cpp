#include "pageexport.h"

#include "common/safefile.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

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
        else if (SafeFile::copy(found.path, destination, &reason))
            result.copied.append(name);
        else
            result.failed.append({name, reason});
    }
    return result;
}

} // namespace PageExport
