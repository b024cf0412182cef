#pragma once

#include "pageexport.h"
#include "pagesink.h"

class MascotProject;
class PageBuilder;

namespace PageExport {

// A page written into a folder with its pictures and sounds.
struct FolderPage
{
    QString pagePath;
    // The page file's size as written.
    qint64 bytes = 0;
    CopyResult copied;
};

// The one way a whole page reaches a folder (kurumi-cli's generate and the
// editor's test page): the project's required files are copied into
// `folder` from the first of `searched` that holds each, before the build
// measures them; then `builder` builds the page into `sink`, whose text is
// written to `folder`/BASE.htm (BASE: the sink's base name), never through
// a link that leads out of `folder`. Copy problems are left in
// `page.copied` for the caller to report; false only when the page itself
// could not be written, `error` saying why.
[[nodiscard]] bool writePageFolder(const MascotProject &project, PageBuilder &builder, PageFileSink &sink,
                                   const QStringList &searched, const QString &folder, FolderPage &page,
                                   QString *error);

} // namespace PageExport
