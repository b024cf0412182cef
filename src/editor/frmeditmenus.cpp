/*
 * Fills the main window's menu bar and holds the commands behind its less direct entries. Each
 * entry is made by addNamedEntry with a lambda that calls a frmEdit member. The settings menu
 * comes from the SettingEntries table, and its rows are read again by openSettingWindow when
 * chosen. The history menu is six fixed actions made once here. refreshHistoryMenu rewrites their
 * captions from the shared history after every pushHistory. Starting over, online help and the
 * update entry add a little logic of their own: settling changes first, falling back to a local
 * file, or disabling the entry for an installed copy.
 */
#include "frmedit.h"

#include "editorservices.h"
#include "menuentries.h"

#include "widgets/dialogs.h"

#include "project/mascotdocument.h"

#include "project/mascotproject.h"

#include "common/appfolder.h"
#include "common/version.h"

#include <QCoreApplication>
#include <QDir>
#include <QKeySequence>

namespace {

// The settings menu: each entry opens its window, some after a status
// message, some after closing the other setting windows. Entries without a
// window are kept hidden.
struct SettingEntry
{
    // Object name of the action.
    const char *name;
    // Menu caption with its & access key.
    const char *caption;
    // Name of the setting window to open. A null window hides the entry, and openSettingWindow
    // returns at once for it.
    const char *window;
    // Status message shown before opening, or null for none.
    const char *status;
    // Whether the other setting windows are closed before this one opens.
    bool closesOthers;
};

// The order of rows is the order of the menu, hidden rows included.
constexpr SettingEntry SettingEntries[] = {
    {"mnuDezain", "起動画面設定(&D)", "frmKidouGamen", "起動画面の設定を行います・・・", true},
    {"mnuMascot", "プロフィール(&P)", "frmMascot", "Lumipalのプロフィール設定を行います・・・", false},
    {"mnuUser", "ユーザー(&U)", nullptr, nullptr, false},
    {"mnuImage", "画像の設定(&I)", "frmGazou", nullptr, true},
    {"mnuTalk_S", "冒頭の挨拶(&S)", "frmAisatu", nullptr, false},
    {"mnuKaiwa", "お話メニュー(&T)", "frmOhanasi", nullptr, true},
    {"mnuSinarioMap", "シナリオマップ(&M)", "frmSinarioMap", nullptr, false},
    {"mnuReply", "マスコットの返事(&R)", nullptr, nullptr, false},
    {"mnuHensuu", "変数の宣言(&H)", nullptr, nullptr, false},
    {"mnuOption", "オプション設定・作成完了(&O)", "frmOption", "オプションの設定を行います・・・", true},
    {"mnuKansuu", "関数の宣言(&K)", nullptr, nullptr, false},
};

const char *const OnlineHelpAddress = "http://www.example.com/lumipal/help.htm";

// Hidden entries keep their object names, and stay in the menu structure.
void keepHidden(QAction *action)
{
    action->setVisible(false);
}

// The keys every desktop program answers to. None of them is a key of the
// source editor's own, and the setting windows are windows of their own.
// Ctrl+Q is spelled out: not every platform theme gives Quit a key.
void setKey(QAction *action, const QKeySequence &key)
{
    action->setShortcut(key);
    // The key works only while the main window is active, not in the setting windows or the
    // floating findings panel.
    action->setShortcutContext(Qt::WindowShortcut);
}

// %1 is the file version, %2 the window title without its outer spaces, and %3 the Qt version
// found at run time.
QString aboutText()
{
    return QStringLiteral("Kurumi %1（%2）\nホームページで話すマスコットを作ります。\n\n"
                          "ライセンス: Copyright 2026 Kurumi developers. All rights reserved.\n\n"
                          "使用しているライブラリ:\n"
                          "Qt %3（LGPL-3）、libcurl、Graphviz、libsodium、QtKeychain")
        .arg(QString::fromLatin1(KurumiVersion::File), frmEdit::title().trimmed(), QString::fromLatin1(qVersion()));
}

} // namespace

void frmEdit::createMenus()
{
    QMenuBar *bar = menuBar();
    // Action for hidden entries, which can never be chosen.
    const auto nothing = [] {};

    QMenu *file = addNamedMenu(bar, "mnuFile", QStringLiteral("ﾌｧｲﾙ(&F)"));
    setKey(addNamedEntry(file, "mnuCreate", QStringLiteral("Lumipalの新規作成(&N)"), [this] { newMascot(); }),
           QKeySequence::New);
    addNamedEntry(file, "mnuCreateBlank", QStringLiteral("白紙から作成(&B)"), [this] { newBlankMascot(); });
    QMenu *open = addNamedMenu(file, "mnuOpenFile", QStringLiteral("開く(&O)"));
    setKey(addNamedEntry(open, "mnuMascotFile", QStringLiteral("マスコットファイル(&M)"), [this] { openMascotFile(); }),
           QKeySequence::Open);
    addNamedEntry(open, "mnuOpenItem", QStringLiteral("ＨＴＭＬファイル(&H)..."), [this] { openHtmlPage(); });
    addNamedEntry(open, "mnuOpenKoemi", QStringLiteral("Koemiファイル(&W)"), [this] { openKoemiFile(); });
    // Kept hidden, with a lambda that does nothing.
    keepHidden(addNamedEntry(file, "mnuCloseItem", QStringLiteral("閉じる(&C)"), nothing));
    QMenu *save = addNamedMenu(file, "mnuSave", QStringLiteral("保存(&S)"));
    // Ctrl+S keeps the project in its own file; the entries below always ask.
    setKey(addNamedEntry(save, "mnuSaveProject", QStringLiteral("マスコットファイルを上書き保存(&S)"),
                         [this] { (void)saveProject(); }),
           QKeySequence::Save);
    addNamedEntry(save, "mnuSaveMascot", QStringLiteral("マスコットファイルとして保存(&M)"), [this] { saveMascotFile(); });
    addNamedEntry(save, "mnuSaveAsItem", QStringLiteral("ＨＴＭＬファイルとして保存(&H)..."), [this] { saveHtmlPage(); });
    addNamedEntry(save, "mnuCloseKoemi", QStringLiteral("Koemiファイルとして保存(&W)"), [this] { saveKoemiFile(); });
    keepHidden(addNamedEntry(file, "mnuPrintItem", QStringLiteral("ソースの印刷(&P)"), nothing));
    setKey(addNamedEntry(file, "mnuExitItem", QStringLiteral("終了(&X)"), [this] { close(); }),
           QKeySequence(Qt::CTRL | Qt::Key_Q));

    QMenu *tool = addNamedMenu(bar, "mnuTool", QStringLiteral("設定(&T)"));
    for (const SettingEntry &entry : SettingEntries) {
        // The lambda keeps a reference into the constexpr table, which lasts for the whole run, so
        // the reference stays valid.
        QAction *action = addNamedEntry(tool, entry.name, QString::fromUtf8(entry.caption), [this, &entry] {
            openSettingWindow(entry.window, entry.status, entry.closesOthers);
        });
        if (!entry.window)
            keepHidden(action);
    }
    tool->addSeparator();
    // F8 calls the same showFindings the constructor set up, which brings the list forward and
    // focuses it.
    setKey(addNamedEntry(tool, "mnuFindings", QStringLiteral("チェック結果(&K)"), [this] { m_services.showFindings(); }),
           QKeySequence(Qt::Key_F8));

    QMenu *edit = addNamedMenu(bar, "mnuEdit", QStringLiteral("編集(&E)"));
    addNamedEntry(edit, "mnuAllSelect", QStringLiteral("すべて選択(&A)"), [this] { selectAll(); });
    addNamedEntry(edit, "mnuAllClear", QStringLiteral("すべて消去(&I)"), [this] { clearAll(); });
    addNamedEntry(edit, "mnuAllTransport", QStringLiteral("すべてサブウインドウへ転送(&S)"), [this] { transferAll(); });
    addNamedEntry(edit, "mnuSelectWordTransport", QStringLiteral("選択した内容をサブウインドウへ転送(&X)"),
                  [this] { transferSelection(); });
    addNamedEntry(edit, "mnuFindItem", QStringLiteral("検索(&F)..."), [this] { searchWord(); });

    // The whole format menu is hidden through its menu action.
    keepHidden(addNamedMenu(bar, "mnuFormat", QStringLiteral("書式(&O)"))->menuAction());

    QMenu *history = addNamedMenu(bar, "mnuProguramuhistory", QStringLiteral("履歴(&H)"));
    // One action per history slot, named mnuHistory0 to mnuHistory5. The index captured in each
    // lambda is the slot opened.
    for (int i = 0; i < int(m_historyEntries.size()); ++i) {
        const QByteArray name = "mnuHistory" + QByteArray::number(i);
        m_historyEntries[i] = addNamedEntry(history, name.constData(), QString(), [this, i] { openHistoryEntry(i); });
    }
    // The actions start with empty captions; this fills them and hides the empty ones.
    refreshHistoryMenu();

    QMenu *upload = addNamedMenu(bar, "mnuUPLoad", QStringLiteral("アップロード(&T)"));
    addNamedEntry(upload, "mnuFileUPLoad", QStringLiteral("ファイル転送(&U)"),
                  [this] { m_services.openSettingWindow(QStringLiteral("frmUPLoad")); });

    QMenu *updates = addNamedMenu(bar, "mnuKousin", QStringLiteral("更新(&U)"));
    QAction *update =
        addNamedEntry(updates, "mnuUpdate", QStringLiteral("Pipora for Developer"), [this] { startUpdater(); });
    // For an installed copy the entry stays visible but disabled. Its status tip and the message
    // shown when the menu opens say why.
    if (m_services.installedCopy) {
        // apt replaces an installed copy's files; the update program would
        // replace them behind its back, and is not installed.
        update->setEnabled(false);
        update->setStatusTip(InstalledUpdateMessage);
        connect(updates, &QMenu::aboutToShow, this, [this] { showStatus(InstalledUpdateMessage); });
    }

    QMenu *help = addNamedMenu(bar, "mnuHelp", QStringLiteral("ヘルプ(&H)"));
    addNamedEntry(help, "mnuOnlineHelp", QStringLiteral("オンラインヘルプ(&O)"), [this] { openOnlineHelp(); });
    addNamedEntry(help, "mnuAbout", QStringLiteral("Kurumiについて(&A)..."),
                  [this] { m_services.dialogs().notice(this, aboutText(), QStringLiteral("Kurumiについて")); });
}

// Does nothing for an entry without a window. Otherwise it shows the status first, then closes the
// other setting windows if asked, then opens this one.
void frmEdit::openSettingWindow(const char *window, const char *status, bool closeOthers)
{
    if (!window)
        return;
    if (status)
        showStatus(QString::fromUtf8(status));
    if (closeOthers)
        m_services.CloseSettingWindows();
    m_services.openSettingWindow(QString::fromUtf8(window));
}

void frmEdit::newMascot()
{
    startOver(&MascotDocument::clear, QStringLiteral("Lumipalを新規作成します・・・"));
}

void frmEdit::newBlankMascot()
{
    startOver(&MascotDocument::loadBlank, QStringLiteral("白紙からLumipalを作成します・・・"));
}

// settleChanges(false) asks only about the project. The source text in the editor is kept, so its
// changes are not part of the question.
void frmEdit::startOver(void (MascotDocument::*start)(), const QString &status)
{
    // A new mascot replaces the project; the page in the editor stays.
    if (!settleChanges(false))
        return;
    (m_document.*start)();
    // Every setting window is closed before the startup-screen window opens, so none keeps showing
    // the old project.
    m_services.CloseSettingWindows();
    m_services.openSettingWindow(QStringLiteral("frmKidouGamen"));
    showStatus(status);
}

void frmEdit::openOnlineHelp()
{
    const QString address = QString::fromUtf8(OnlineHelpAddress);
    // When the help site is reachable it opens in the system's handler and nothing else happens.
    if (m_services.siteReachable(QUrl(address))) {
        m_services.ShellOpen(address);
        return;
    }
    // Offline (or the site is gone): the README that comes with the
    // program, beside it in a build or unpacked copy, in the package's
    // documents when installed.
    const QString program = QCoreApplication::applicationDirPath();
    // An empty prefix means the program is not an installed copy, so the README is looked for in
    // the program's own folder. Otherwise it is looked for under the prefix's share/doc path.
    const QString prefix = installedPrefix(program);
    const QString local = prefix.isEmpty() ? QDir(program).filePath(QStringLiteral("README.md"))
                                           : QDir(prefix).filePath(QStringLiteral("share/doc/kurumi/README.md"));
    showStatus(QStringLiteral("ヘルプのサイトにつながらないため、手元の説明書を開きます・・・"));
    m_services.ShellOpenWithReport(local);
}

void frmEdit::pushHistory(const QString &pagePath, bool deleteDropped)
{
    // The history is updated first, then all six captions are redrawn from it.
    m_services.history.PushHistory(pagePath, deleteDropped);
    refreshHistoryMenu();
}

void frmEdit::refreshHistoryMenu()
{
    for (int i = 0; i < int(m_historyEntries.size()); ++i) {
        // A "&" in a path is shown, not taken as a menu key.
        QString caption = QDir::toNativeSeparators(m_services.history.at(i));
        // Each & is doubled, so a path with one shows it instead of taking the next letter as an
        // access key.
        m_historyEntries[i]->setText(caption.replace(u'&', QStringLiteral("&&")));
        // Empty entries would be blank rows that do nothing.
        m_historyEntries[i]->setVisible(!caption.isEmpty());
    }
}
