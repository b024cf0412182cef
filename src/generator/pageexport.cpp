#include "pageexport.h"

#include <QDir>
#include <QFile>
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

QString findRequiredFile(const QString &name, const QStringList &folders)
{
    for (const QString &folder : folders) {
        const QString path = pathInside(folder, name);
        if (!path.isEmpty() && QFileInfo(path).isFile())
            return path;
    }
    return QString();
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
        const QString source = findRequiredFile(name, folders);
        if (source.isEmpty()) {
            if (!QFileInfo(destination).isFile())
                result.missing.append(name);
            continue;
        }
        if (QFileInfo(source).canonicalFilePath() == QFileInfo(destination).canonicalFilePath())
            continue;
        QDir().mkpath(QFileInfo(destination).absolutePath());
        QFile::remove(destination);
        if (QFile::copy(source, destination))
            result.copied.append(name);
        else
            result.missing.append(name);
    }
    return result;
}

} // namespace PageExport
