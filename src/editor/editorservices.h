#pragma once

#include "widgets/fileimport.h"
#include "pagehistory.h"
#include "settingwindows.h"
#include "widgets/sharedfiledialog.h"
#include "common/currentfolder.h"
#include "common/statusline.h"
#include "project/fieldplaces.h"

#include <QPointer>
#include <QString>
#include <QUrl>
#include <QWidget>

#include <functional>

class Dialogs;
class Shell;
class QWidget;

// Why an installed copy offers no update command.
inline const QString InstalledUpdateMessage =
    QStringLiteral("パッケージでインストールしたKurumiは、apt（パッケージ管理）で更新します・・・");

// The small services every window of the editor calls. They carry no state
// of the main window and work before it exists.
class EditorServices
{
public:
    EditorServices(Dialogs &dialogs, Shell &shell);

    Dialogs &dialogs() { return m_dialogs; }
    Shell &shell() { return m_shell; }

    StatusLine status;
    FileImport fileImport;
    PageHistory history;
    SettingWindows settingWindows;
    // Names without a folder (the closing question's mascot file, the
    // generation run's working files) are taken relative to it; every file
    // dialog sets it. The process's own folder never moves.
    CurrentFolder currentFolder;
    // The open and save dialog of every window.
    SharedFileDialog fileDialog;
    // Whether this program is an installed copy (the package manager
    // updates it, not the update program).
    bool installedCopy;

    void ShowStatusMessage(const QString &message) { status.ShowStatusMessage(message); }
    // Opens a page, address or program and returns the shell's code;
    // nothing is reported.
    int ShellOpen(const QString &target);
    // The same, and a failure is reported on the status line. Returns the code.
    int ShellOpenWithReport(const QString &target);
    void CopyIntoAppFolder(const QString &source, QWidget *owner = nullptr);
    // Replaces the file with the text and one CR LF. Returns false on failure.
    [[nodiscard]] static bool WriteTextFile(const QString &path, const QString &text, QString *error = nullptr);
    void CloseSettingWindows() { settingWindows.CloseSettingWindows(); }

    // The window whose top-left corner the setting windows open at, and the
    // parent of their dialogs (the main window, seen only as a widget).
    QPointer<QWidget> anchorWindow;
    // Opens a setting window by name ("frmKidouGamen" ... "frmOption",
    // "frmUPLoad") with the steps every setting window opens with; the
    // program installs it when it builds its windows.
    std::function<void(const QString &name)> openSettingWindow = [](const QString &) {};
    // Starts the generation run with its progress frames ("作成完了").
    std::function<void()> startGeneration = [] {};
    // Whether the web site at the address answers; the online help opens
    // the local documentation when it does not. The program installs a
    // real check (canConnect); until then every site counts as reachable.
    std::function<bool(const QUrl &address)> siteReachable = [](const QUrl &) { return true; };
    // A connection to the address's host and port within two seconds.
    static bool canConnect(const QUrl &address);
    // "ここからテスト": a test page that opens on the scenario, in the browser.
    std::function<void(int scenario)> testFromScenario = [](int) {};
    // Opens the setting window that holds a part of the project, at its
    // slot, scenario and entry, with the control focused.
    std::function<void(const FieldPlaces::Target &target)> showTarget = [](const FieldPlaces::Target &) {};
    // Brings the list of the check's findings to the front.
    std::function<void()> showFindings = [] {};

private:
    Dialogs &m_dialogs;
    Shell &m_shell;
};
