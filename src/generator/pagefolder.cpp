#include "pagefolder.h"

#include "pagebuilder.h"
#include "requiredfiles.h"

#include "project/filemessages.h"
#include "project/textlines.h"

#include "common/safefile.h"

#include <QDir>

namespace PageExport {

bool writePageFolder(const MascotProject &project, PageBuilder &builder, const PageFileSink &sink,
                     const QStringList &searched, const QString &folder, FolderPage &page, QString *error)
{
    page.copied = copyRequiredFiles(requiredFileNames(project), searched, folder);
    builder.build();
    page.pagePath = QDir(folder).filePath(sink.baseName + QStringLiteral(".htm"));
    const QByteArray &bytes = sink.pageFile();
    page.bytes = bytes.size();
    QString why;
    // The page replaces nothing outside the folder, as the pictures do not.
    if (!SafeFile::landsInside(page.pagePath, folder))
        why = SafeFile::leadsOutsideReason();
    else if (TextLines::writeBytes(page.pagePath, bytes, &why))
        return true;
    if (error)
        *error = cannotSaveText(page.pagePath, why);
    return false;
}

} // namespace PageExport
