#include "settingchain.h"

#include "settingwindow.h"

#include "editor/editorservices.h"
#include "project/mascotdocument.h"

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

} // namespace

SettingChain::SettingChain(MascotDocument &document, EditorServices &services, QObject *parent)
    : QObject(parent)
    , m_document(document)
    , m_services(services)
    , m_steps(document, m_undoStack)
{
    connect(&m_steps, &SettingSteps::stepShown, this, &SettingChain::showStep);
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

void SettingChain::showStep(const SettingSteps::Place &place, const QString &name, bool undone)
{
    // The window of the step comes to the front (opened again when it was
    // closed), at the scenario and entry of the step, with its control in
    // the focus.
    if (auto *window = qobject_cast<SettingWindow *>(place.window.isEmpty() ? nullptr : open(place.window))) {
        window->showPlace({place.scenario, place.entry});
        if (auto *control = window->findChild<QWidget *>(place.control); control && !place.control.isEmpty())
            control->setFocus(Qt::OtherFocusReason);
    }
    m_services.ShowStatusMessage((undone ? QStringLiteral("元に戻しました：") : QStringLiteral("やり直しました：")) + name);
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
    if (QWidget *anchor = m_services.anchorWindow)
        window->move(anchor->frameGeometry().topLeft());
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
