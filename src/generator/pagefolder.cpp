#include "pagefolder.h"

#include "pagebuilder.h"
#include "requiredfiles.h"

#include "project/filemessages.h"
#include "project/textlines.h"

#include "common/safefile.h"

#include <QDir>

namespace PageExport {

bool writePageFolder(const MascotProject &project, PageBuilder &builder, PageFileSink &sink,
                     const QStringList &searched, const QString &folder, FolderPage &page, QString *error)
{
    page.copied = copyRequiredFiles(requiredFileNames(project), searched, folder);
    page.pagePath = QDir(folder).filePath(sink.baseName + QStringLiteral(".htm"));
    QString why;
    // The page replaces nothing outside the folder, as the pictures do not.
    // It goes to the file as it is built, so that writing it and syncing it
    // to the disk overlap the building.
    bool built = false;
    bool written = false;
    if (!SafeFile::landsInside(page.pagePath, folder)) {
        why = SafeFile::leadsOutsideReason();
    } else {
        bool whole = false;
        written = SafeFile::writeParts(
            page.pagePath,
            [&](const SafeFile::PartSink &part) {
                sink.handPartsTo(&part);
                builder.build();
                built = true;
                whole = sink.finishParts();
            },
            &why);
        // Parts that are not the page (a build that started over) are
        // written again whole.
        if (written && !whole)
            written = TextLines::writeBytes(page.pagePath, sink.pageFile(), &why);
    }
    if (!built)
        builder.build();
    page.bytes = sink.pageFile().size();
    if (written)
        return true;
    if (error)
        *error = cannotSaveText(page.pagePath, why);
    return false;
}

} // namespace PageExport
