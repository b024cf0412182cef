#pragma once

#include <QString>
#include <QStringList>

// Getting a generated page's pictures and sounds into the page's folder.
// The page names them as the author stored them, relative to the page.
namespace PageExport {

// The name as a path below `folder`, or empty when the name would leave it:
// an absolute name, a drive name or a ".." step. "\" counts as a separator,
// as in names typed on Windows.
QString pathInside(const QString &folder, const QString &name);

// Where a required picture or sound is found: the first of `folders` that
// holds it (for a mascot file: beside the file, then the application
// folder). Empty when none does or the name would leave the folder.
QString findRequiredFile(const QString &name, const QStringList &folders);

struct CopyResult
{
    QStringList copied;
    // Found nowhere, or could not be copied.
    QStringList missing;
    // Names that would leave the target folder; nothing is written for them.
    QStringList refused;
};

// Copies every named file found in `folders` to the same name below
// `target`, replacing an older copy. A name found nowhere that the target
// holds already counts as present. Empty and repeated names are skipped.
CopyResult copyRequiredFiles(const QStringList &names, const QStringList &folders, const QString &target);

} // namespace PageExport
