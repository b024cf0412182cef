#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Getting a generated page's pictures and sounds into the page's folder.
// The page names them as the author stored them, relative to the page.
namespace PageExport {

// The name as a path below `folder`, or empty when the name would leave it:
// an absolute name, a drive name or a ".." step. "\" counts as a separator,
// as in names typed on Windows.
QString pathInside(const QString &folder, const QString &name);

// Where a required picture or sound was found.
struct Location
{
    // The file in the first of the folders that holds it; empty when none
    // does or the name would leave the folder.
    QString path;
    // The file found first is a symbolic link (or lies behind one) that
    // leads out of its folder: an unpacked archive can carry a link to a
    // private file, whose content must not go online. Nothing is taken.
    bool leadsOutside = false;
};

// Looks the name up in `folders` in order (for a mascot file: beside the
// file, the page's folder, then the application folder).
Location locateRequiredFile(const QString &name, const QStringList &folders);

struct CopyResult
{
    struct Failure
    {
        QString name;
        QString reason;  // the system's reason
    };

    QStringList copied;
    // Already in the target with the same bytes: left as they are.
    QStringList unchanged;
    // Found nowhere.
    QStringList missing;
    // Names that would leave the target folder; nothing is written for them.
    QStringList refused;
    // Links that lead out of their folder; nothing is written for them.
    QStringList linkedOutside;
    // Found, but the copy could not be written; the target keeps what it had.
    QList<Failure> failed;
};

// Copies every named file to the same name below `target`, taking it from
// the first of `folders` that holds it. A file found in `target` itself is
// already in place and left alone, so list `target` where its files are to
// win over the folders after it. A copy replaces an older one only once it
// is complete; a target file that holds the same bytes already is not
// written again. Empty and repeated names are skipped.
CopyResult copyRequiredFiles(const QStringList &names, const QStringList &folders, const QString &target);

} // namespace PageExport
