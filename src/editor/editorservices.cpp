/*
 * Thin wrappers that pass shell opens, file copies and text writes on to the shell, file import
 * and text-line helpers, with shell failures optionally reported on the status line.
 */
#include "editorservices.h"

#include "common/appfolder.h"
#include "common/shell.h"

#include "project/textlines.h"
#include "transfer/inet.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QUrl>

// Members are built in declaration order, so status and currentFolder exist before fileImport and
// fileDialog take references to them.
EditorServices::EditorServices(Dialogs &dialogs, Shell &shell)
    : fileImport(status, dialogs)
    , fileDialog(dialogs, currentFolder)
    , installedCopy(isInstalledProgramFolder(QCoreApplication::applicationDirPath()))
    , m_dialogs(dialogs)
    , m_shell(shell)
{
}

bool EditorServices::canConnect(const QUrl &address)
{
    return Inet::hostAnswers(address, 2000);
}

int EditorServices::ShellOpen(const QString &target)
{
    // A relative target resolves against the program's folder, which is passed as the working
    // folder.
    return m_shell.open(target, AppFolderPath());
}

int EditorServices::ShellOpenWithReport(const QString &target)
{
    const int code = ShellOpen(target);
    // Codes up to 32 are failures: a missing file gives 2, which is shown as its message.
    if (code <= 32)
        ShowStatusMessage(shellErrorMessage(code));
    return code;
}

void EditorServices::CopyIntoAppFolder(const QString &source, QWidget *owner)
{
    fileImport.CopyIntoAppFolder(source, AppFolderPath() + QFileInfo(source).fileName(), owner);
}

bool EditorServices::WriteTextFile(const QString &path, const QString &text, QString *error)
{
    return TextLines::writeText(path, text, error);
}
