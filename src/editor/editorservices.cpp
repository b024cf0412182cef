#include "editorservices.h"

#include "common/appfolder.h"
#include "common/shell.h"

#include "project/textlines.h"

#include <QCoreApplication>
#include <QFileInfo>

EditorServices::EditorServices(Dialogs &dialogs, Shell &shell)
    : fileImport(status, dialogs)
    , fileDialog(dialogs, currentFolder)
    , installedCopy(isInstalledProgramFolder(QCoreApplication::applicationDirPath()))
    , m_dialogs(dialogs)
    , m_shell(shell)
{
}

int EditorServices::ShellOpen(const QString &target)
{
    return m_shell.open(target, AppFolderPath());
}

int EditorServices::ShellOpenWithReport(const QString &target)
{
    const int code = ShellOpen(target);
    if (code <= 32)
        ShowStatusMessage(shellErrorMessage(code));
    return code;
}

void EditorServices::CopyIntoAppFolder(const QString &source, QWidget *owner)
{
    fileImport.CopyIntoAppFolder(source, AppFolderPath() + QFileInfo(source).fileName(), owner);
}

bool EditorServices::WriteTextFile(const QString &path, const QString &text)
{
    return TextLines::writeText(path, text);
}
