#pragma once

#include "frmhide.h"

#include "generationhost.h"

#include <QMainWindow>
#include <QPointer>
#include <QTimer>

#include <array>
#include <functional>
#include <memory>

class EditorServices;
class FindingsPanel;
class GenerationRun;
class MascotDocument;
class MascotProject;
class SourceEditor;
class QAction;
class QComboBox;
class QLabel;
class QPushButton;
class QStatusBar;

// The editor's main window. It holds the page source, the menus that open
// the setting windows, the file commands, the history of generated pages,
// the search list and the split layouts with the sub window. It lives for
// the whole run: closing it ends the program.
class frmEdit : public QMainWindow, public GenerationHost
{
    Q_OBJECT

public:
    // Caption of the window and title of its message boxes.
    static QString title();
    static constexpr int HistoryLineLimit = 5001;

    frmEdit(MascotDocument &document, EditorServices &services, QWidget *parent = nullptr);
    ~frmEdit() override;

    EditorServices &services() { return m_services; }
    MascotDocument &document() { return m_document; }
    GenerationRun &run() { return *m_run; }
    // "チェック結果", docked below the source box at first.
    FindingsPanel *findingsPanel() const { return m_findingsPanel; }

    // Set by any change of the source text; cleared only by saving it as a
    // page or a script file.
    bool modified() const { return m_modified; }
    // 0 no split, 1 above and below, 2 side by side.
    int splitMode() const { return m_splitMode; }
    // The sub window, or null while it is not loaded.
    frmHide *subWindow() const { return m_subWindow; }
    // The sub window, loaded hidden (with an empty text) when it was not.
    frmHide *loadSubWindow();

    // The source box's place and size, and the top of the search row, in twips.
    QRect editorTwips() const { return m_editorTwips; }
    int searchRowTopTwips() const;

    // File menu
    void newMascot();
    // "白紙から作成": a blank mascot, no sample filled in.
    void newBlankMascot();
    void openMascotFile();
    // The same for a file named without the dialog (the command line, a
    // double-click on a mascot file while the editor runs).
    void openMascotPath(const QString &path);
    // Before a command replaces the project (and, with `textToo`, the
    // editor's text): when either changed, asks "変更を保存しますか？".
    // Yes saves (the project to its file, or where the author names; the
    // text as a page), No drops the changes. Returns false when the command
    // must stop: Cancel, a cancelled name for the project, a failed save.
    [[nodiscard]] bool settleChanges(bool textToo);
    // Saves the project to its own file, or as saveProjectAs when it has none.
    [[nodiscard]] bool saveProject();
    [[nodiscard]] bool saveProjectAs();
    void openHtmlPage();
    void openKoemiFile();
    void saveMascotFile();
    void saveHtmlPage();
    void saveKoemiFile();
    void openHistoryEntry(int index);
    // Other commands
    void preview();
    // Starts the updater; the editor ends so that its file can be replaced.
    void startUpdater();
    void openOnlineHelp();
    // Source tools
    void searchFromList();
    void searchWord();
    void selectAll();
    void clearAll();
    // Split layouts and transfers to the sub window
    void splitAboveBelow();
    void splitSideBySide();
    void transferAll();
    void transferSelection();

    // GenerationHost
    QString sourceText() const override;
    void setSourceText(const QString &text) override;
    void appendSourceText(const QString &text) override;
    void setSubWindowText(const QString &text) override;
    void showStatus(const QString &message) override;
    bool askYesNo(const QString &question) override;
    void pushHistory(const QString &pagePath, bool deleteDropped) override;
    int shellOpen(const QString &target) override;
    QString pageBaseName() override;

    QComboBox *Combo1;
    QPushButton *cmdDL;
    QPushButton *Command1;
    QPushButton *Command2;
    QPushButton *Command3;
    SourceEditor *RichTextBox1;
    QComboBox *cmbSeach;
    QPushButton *cmdUpSearch;
    QPushButton *cmdCopyWindow;
    QStatusBar *StatusBar1;
    QLabel *statusPanel;
    QLabel *clockPanel;

Q_SIGNALS:
    // "ダウンロード": fetch the sample page named in Combo1.
    void sampleDownloadRequested();
    // The program is to end now (every window with it).
    void programEnds();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createControls();
    void createMenus();
    void createStatusBar();
    void placeControls();
    void followDocks();
    // The room the docked findings take from the window, in twips.
    QSize dockedTwips() const;
    void refreshHistoryMenu();
    void showClock();
    void showSourceTop();

    void openSettingWindow(const char *window, const char *status, bool closeOthers);
    // New and blank: after the unsaved-changes question, `start` replaces
    // the project and the chain opens at its first window.
    void startOver(void (MascotDocument::*start)(), const QString &status);
    void openPage(const QString &filter, const QString &initialName, const QString &loadedMessage);
    void savePage(const QString &filter);
    void loadMascotFile(const QString &path);
    // Saves the project to `path` after the author has seen what the file
    // will leave out; a failure is shown in a box. False when nothing was saved.
    [[nodiscard]] bool writeMascot(const QString &path, const QString &savedMessage);
    static QString lossQuestion(const QStringList &losses);
    void endProgram();

    void placeAboveBelow(int subHeightCut);
    void placeSideBySide();
    void showSubWindow();
    void subWindowUnloaded();

    MascotDocument &m_document;
    MascotProject &m_project;
    EditorServices &m_services;
    std::unique_ptr<GenerationRun> m_run;
    FindingsPanel *m_findingsPanel = nullptr;

    bool m_modified = false;
    bool m_ending = false;
    int m_splitMode = 0;
    QPointer<frmHide> m_subWindow;
    std::array<QAction *, 6> m_historyEntries{};
    QRect m_editorTwips;
    // What Combo1 and the buttons after it move beyond their places, in twips.
    int m_comboExtra = 0;
    QTimer m_clock;
};
