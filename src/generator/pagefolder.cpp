#include "pagefolder.h"

#include "pagebuilder.h"
#include "requiredfiles.h"

#include "project/filemessages.h"
#include "project/textlines.h"

#include <QDir>

namespace PageExport {

bool writePageFolder(const MascotProject &project, PageBuilder &builder, const PlainPageSink &sink,
                     const QStringList &searched, const QString &folder, FolderPage &page, QString *error)
{
    page.copied = copyRequiredFiles(requiredFileNames(project), searched, folder);
    builder.build();
    page.pagePath = QDir(folder).filePath(sink.baseName + QStringLiteral(".htm"));
    QString why;
    if (TextLines::writeText(page.pagePath, sink.source, &why))
        return true;
    if (error)
        *error = cannotSaveText(page.pagePath, why);
    return false;
}

} // namespace PageExport
