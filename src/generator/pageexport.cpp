#include "pageexport.h"

#include "common/safefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <cstring>

#include <cerrno>

#include <sys/stat.h>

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

// The folders' canonical paths, each looked up once for all the files of
// one export: resolving a path asks the system about every folder on it.
class Roots
{
public:
    const QString &of(const QString &folder)
    {
        auto it = m_roots.find(folder);
        if (it == m_roots.end())
            it = m_roots.insert(folder, QDir(folder).canonicalPath());
        return *it;
    }

private:
    QHash<QString, QString> m_roots;
};

// Where the file really lies, links resolved, is inside the folder (links
// within the folder are fine).
bool staysInside(const QString &path, const QString &root)
{
    const QString real = QFileInfo(path).canonicalFilePath();
    return !root.isEmpty() && real.startsWith(root + u'/');
}

// The two names are one file (the page's folder is where the file was
// found): compared by device and inode, links followed.
bool sameFile(const QString &a, const QString &b)
{
    struct stat sa, sb;
    return ::stat(QFile::encodeName(a).constData(), &sa) == 0 && ::stat(QFile::encodeName(b).constData(), &sb) == 0
        && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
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

namespace {

// The name is a file's directly in its folder, no subfolder on the way.
bool isDirect(const QString &name)
{
    return !name.contains(u'/') && !name.contains(u'\\');
}

// What the name itself is, links not followed: a regular file, nothing, or
// something else (a link, a folder, a device).
enum class Entry { File, Absent, Other };
Entry entryAt(const QString &path)
{
    struct stat st;
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
        return errno == ENOENT ? Entry::Absent : Entry::Other;
    return S_ISREG(st.st_mode) ? Entry::File : Entry::Other;
}

Location locate(const QString &name, const QStringList &folders, Roots &roots)
{
    for (const QString &folder : folders) {
        const QString path = pathInside(folder, name);
        if (path.isEmpty())
            continue;
        // A regular file right in the folder lies where the folder does:
        // nothing to resolve. Links and subfolders are followed below.
        if (isDirect(name) && entryAt(path) == Entry::File)
            return {path, false};
        if (!QFileInfo(path).isFile())
            continue;
        if (!staysInside(path, roots.of(folder)))
            return {QString(), true};
        return {path, false};
    }
    return {};
}

} // namespace

Location locateRequiredFile(const QString &name, const QStringList &folders)
{
    Roots roots;
    return locate(name, folders, roots);
}

CopyResult copyRequiredFiles(const QStringList &names, const QStringList &folders, const QString &target)
{
    CopyResult result;
    Roots roots;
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
        const Location found = locate(name, folders, roots);
        if (found.leadsOutside) {
            result.linkedOutside.append(name);
            continue;
        }
        if (found.path.isEmpty()) {
            result.missing.append(name);
            continue;
        }
        if (sameFile(found.path, destination))
            continue;
        // Checked before any folder is made: a linked subfolder would have
        // the folders made wherever it leads. A name right in the folder
        // that holds a regular file or nothing lands there without more
        // ado.
        QString reason;
        const QString &targetRoot = roots.of(target);
        const bool direct = isDirect(name) && entryAt(destination) != Entry::Other;
        if (!direct && !SafeFile::landsInsideRoot(destination, targetRoot)) {
            result.failed.append({name, SafeFile::leadsOutsideReason()});
            continue;
        }
        if (!QDir().mkpath(QFileInfo(destination).absolutePath()))
            result.failed.append({name, SafeFile::lastSystemReason()});
        else if (!direct && !SafeFile::landsInsideRoot(destination, targetRoot))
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
