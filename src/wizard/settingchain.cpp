#include "settingchain.h"

#include "settingwindow.h"

#include "editor/editorservices.h"
#include "project/mascotdocument.h"

#include <QAbstractItemView>
#include <QAction>
#include <QDockWidget>
#include <QLayout>
#include <QMainWindow>
#include <QScreen>
#include <QStatusBar>
#include <QWidget>

namespace {

// One step of the chain: the window it starts from, the direction, the
// status shown (none when null) and whether it is shown before or after the
// others are closed, and the window it opens.
struct ChainStep
{
    const char *from;
    bool forward;
    const char *status;
    bool statusFirst;
    const char *to;
};

const ChainStep chainSteps[] = {
    {"frmKidouGamen", true, "起動時の画面に進みます・・・", true, "frmMascot"},
    {"frmMascot", true, "Lumipalの画像設定に進みます・・・", false, "frmGazou"},
    {"frmMascot", false, "起動画面の設定に戻ります・・・", true, "frmKidouGamen"},
    {"frmGazou", true, "画像ファイルを設定しました・・・", false, "frmAisatu"},
    {"frmGazou", false, "プロフィールの設定に戻ります・・・", true, "frmMascot"},
    {"frmAisatu", true, "会話データの編集に進みます・・・", true, "frmOhanasi"},
    {"frmAisatu", false, nullptr, false, "frmGazou"},
    {"frmOhanasi", true, "オプション設定画面に進みます・・・", true, "frmOption"},
    {"frmOhanasi", false, nullptr, false, "frmAisatu"},
    {"frmOption", false, nullptr, false, "frmOhanasi"},
};

// Puts a new window's frame at the anchor's top-left corner, no taller than
// leaves the anchor's status line (where the chain's messages appear) in
// sight. The window is laid out and sized before it is moved and shown: a
// window that Qt resizes while showing it forgets that its position was the
// frame's, and sits a title bar higher than the others.
void placeAtAnchor(QWidget *window, QWidget *anchor)
{
    window->ensurePolished();
    if (QLayout *layout = window->layout())
        layout->activate();
    if (!window->testAttribute(Qt::WA_Resized))
        window->adjustSize();
    if (!anchor)
        return;
    const QRect frame = anchor->frameGeometry();
    const QRect inside = anchor->geometry();
    const auto *main = qobject_cast<const QMainWindow *>(anchor);
    // Not statusBar(): that would give the anchor a status bar it has not.
    const auto *status = main ? main->findChild<QStatusBar *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    if (status && status->isVisible()) {
        // The window's frame is as thick as the anchor's: its inside starts
        // where the anchor's does and its frame ends as far below it. It
        // stops above the status line, and above the check's findings
        // docked over it, so that both stay in sight while the author edits.
        int freeBottom = status->mapToGlobal(QPoint(0, 0)).y();
        for (const QDockWidget *dock : main->findChildren<QDockWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
            if (dock->isVisible() && !dock->isFloating() && main->dockWidgetArea(const_cast<QDockWidget *>(dock)) == Qt::BottomDockWidgetArea)
                freeBottom = qMin(freeBottom, dock->mapToGlobal(QPoint(0, 0)).y());
        }
        const int room = freeBottom - inside.top() - (frame.bottom() - inside.bottom());
        window->resize(window->width(), qBound(window->minimumHeight(), room, window->height()));
        // A window that cannot be that low (a large font) moves the status
        // line down instead, as far as the screen has room.
        const QScreen *screen = anchor->screen();
        const int below = screen ? screen->availableGeometry().bottom() - frame.bottom() : 0;
        if (const int grow = qMin(window->height() - room, below); grow > 0)
            anchor->resize(anchor->width(), anchor->height() + grow);
    }
    window->move(frame.topLeft());
}

} // namespace

SettingChain::SettingChain(MascotDocument &document, EditorServices &services, QObject *parent)
    : QObject(parent)
    , m_document(document)
    , m_services(services)
    , m_steps(document, m_undoStack)
{
    connect(&m_steps, &SettingSteps::stepShown, this, &SettingChain::showStep);
    m_services.showTarget = [this](const FieldPlaces::Target &target) { showTarget(target); };
    // Another mascot (a file read, a new or blank start) starts the windows
    // over: the conversation editor at scenario 0, not at a scenario of the
    // mascot before.
    const auto startOver = [this] {
        for (auto &[key, value] : m_windowState)
            value = 0;
    };
    connect(&document, &MascotDocument::loaded, this, startOver);
    connect(&document, &MascotDocument::reset, this, startOver);
}

SettingChain::~SettingChain()
{
    m_services.showTarget = [](const FieldPlaces::Target &) {};
}

void SettingChain::showStep(const SettingSteps::Place &place, const QString &name, bool undone)
{
    // The window of the step comes to the front (opened again when it was
    // closed), at the scenario and entry of the step, with its control in
    // the focus.
    showTarget({place.window, {}, -1, place.control, place.scenario, place.entry});
    m_services.ShowStatusMessage((undone ? QStringLiteral("元に戻しました：") : QStringLiteral("やり直しました：")) + name);
}

void SettingChain::showTarget(const FieldPlaces::Target &target)
{
    auto *window = qobject_cast<SettingWindow *>(target.window.isEmpty() ? nullptr : open(target.window));
    if (!window)
        return;
    if (auto *list = window->findChild<QAbstractItemView *>(target.list); list && !target.list.isEmpty()) {
        const QModelIndex row = list->model()->index(target.row, 0);
        if (row.isValid())
            list->setCurrentIndex(row);
    }
    window->showPlace({target.scenario, target.entry});
    if (auto *control = window->findChild<QWidget *>(target.control); control && !target.control.isEmpty())
        control->setFocus(Qt::OtherFocusReason);
}

const QStringList &SettingChain::windowNames()
{
    static const QStringList names = {
        QStringLiteral("frmKidouGamen"), QStringLiteral("frmMascot"), QStringLiteral("frmGazou"),
        QStringLiteral("frmAisatu"),     QStringLiteral("frmOhanasi"), QStringLiteral("frmOption"),
    };
    return names;
}

void SettingChain::add(const QString &name, Factory factory)
{
    m_factories.insert(name, std::move(factory));
}

QWidget *SettingChain::find(const QString &name) const
{
    return m_services.settingWindows.find(name);
}

QWidget *SettingChain::open(const QString &name)
{
    if (QWidget *open = find(name)) {
        open->show();
        open->raise();
        open->activateWindow();
        return open;
    }
    const auto factory = m_factories.constFind(name);
    if (factory == m_factories.constEnd())
        return nullptr;
    // Every window starts from a filled project: the sample, once.
    m_document.loadSample();
    QWidget *window = (*factory)(m_document, m_services, *this);
    window->setObjectName(name);
    window->setAttribute(Qt::WA_DeleteOnClose);
    m_services.settingWindows.add(name, window);
    m_steps.attach(window);
    // The check's findings are one key away from every setting window.
    auto *findings = new QAction(QStringLiteral("チェック結果を表示"), window);
    findings->setObjectName(QStringLiteral("actFindings"));
    findings->setShortcut(QKeySequence(Qt::Key_F8));
    findings->setShortcutContext(Qt::WindowShortcut);
    connect(findings, &QAction::triggered, this, [this] { m_services.showFindings(); });
    window->addAction(findings);
    orderTabsAsLaidOut(window);
    placeAtAnchor(window, m_services.anchorWindow);
    window->show();
    return window;
}

bool SettingChain::openEntry(int scenario, int entry)
{
    const EntryEditor &e = m_entryEditor;
    if (!e.show || scenario < 0 || scenario >= e.scenarios || entry < 0 || entry >= e.entries)
        return false;
    QWidget *window = open(e.window);
    if (!window)
        return false;
    e.show(window, scenario, entry);
    return true;
}

void SettingChain::next(const QString &from)
{
    go(from, true);
}

void SettingChain::back(const QString &from)
{
    go(from, false);
}

void SettingChain::go(const QString &from, bool forward)
{
    for (const ChainStep &step : chainSteps) {
        if (from != QLatin1String(step.from) || step.forward != forward)
            continue;
        const QString status = step.status ? QString::fromUtf8(step.status) : QString();
        if (step.statusFirst && !status.isEmpty())
            m_services.ShowStatusMessage(status);
        m_services.CloseSettingWindows();
        if (!step.statusFirst && !status.isEmpty())
            m_services.ShowStatusMessage(status);
        open(QString::fromUtf8(step.to));
        return;
    }
}
