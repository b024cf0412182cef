#include "settingsteps.h"

#include "settingwindow.h"

#include "project/mascotdocument.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QUndoStack>
#include <QWidget>

namespace {

// Only QUndoCommands with one id are offered for merging.
constexpr int TypingId = 1;

// Typing is a box written through while it has the focus; a box that a
// button or a pick fills is a step of its own.
bool isTyping(const QObject *control)
{
    const auto *box = qobject_cast<const QWidget *>(control);
    return (qobject_cast<const QLineEdit *>(control) || qobject_cast<const QPlainTextEdit *>(control))
        && box->hasFocus();
}

// A box inside a list box speaks for the list box.
const QWidget *namedControl(const QObject *control)
{
    const auto *widget = qobject_cast<const QWidget *>(control);
    if (!widget)
        return nullptr;
    if (auto *combo = qobject_cast<const QComboBox *>(widget->parentWidget()))
        return combo;
    return widget;
}

QString stepName(const QObject *control)
{
    const QWidget *widget = namedControl(control);
    if (!widget)
        return QString();
    if (!widget->accessibleName().isEmpty())
        return widget->accessibleName();
    if (auto *button = qobject_cast<const QPushButton *>(widget))
        return button->text().remove(u'&');
    return QString();
}

void copyProject(const MascotProject &from, MascotProject &to)
{
    for (const auto fields : {profileFields(), optionFields()}) {
        for (const ScalarField &f : fields) {
            if (f.text)
                to.*f.text = from.*f.text;
            else
                to.*f.number = from.*f.number;
        }
    }
    to.mascotImage = from.mascotImage;
    to.mascotTitle = from.mascotTitle;
    to.mascotMatiuke = from.mascotMatiuke;
    to.mascotAisatu = from.mascotAisatu;
    *to.mascotDictionary = *from.mascotDictionary;
}

// Compares one value of the project with the kept one; a difference
// becomes a change and the kept value follows. `get` finds the value in
// either project.
template <typename Get>
void compare(const QString &key, MascotProject &live, MascotProject &kept, Get get, SettingSteps::Delta &delta)
{
    auto &now = get(live);
    auto &was = get(kept);
    if (now == was)
        return;
    using Value = std::decay_t<decltype(now)>;
    auto setter = [get](Value value) { return [get, value](MascotProject &p) { get(p) = value; }; };
    delta[key] = {setter(was), setter(now)};
    was = now;
}

// Text boxes take Ctrl+Z for their own undo; in a setting window the
// window's steps come first.
class UndoKeys : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ShortcutOverride) {
            auto *key = static_cast<QKeyEvent *>(event);
            if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo)
                || key->keyCombination() == QKeyCombination(Qt::CTRL, Qt::Key_Y)) {
                event->ignore();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

// One step: the changes of the writes it holds.
class SettingSteps::Step : public QUndoCommand
{
public:
    Step(SettingSteps &steps, QObject *control)
        : m_steps(steps)
        , m_control(control)
        , m_typing(isTyping(control))
    {
        setText(stepName(control));
        if (const QWidget *widget = namedControl(control)) {
            m_place.control = widget->objectName();
            if (const auto *window = qobject_cast<const SettingWindow *>(widget->window())) {
                m_place.window = window->objectName();
                m_place.scenario = window->editPlace().scenario;
                m_place.entry = window->editPlace().entry;
            }
        }
    }

    void add(Delta delta)
    {
        for (auto &[key, change] : delta) {
            auto it = m_delta.find(key);
            if (it == m_delta.end())
                m_delta.emplace(key, std::move(change));
            else
                it->second.after = std::move(change.after);
        }
    }

    int id() const override { return m_typing ? TypingId : -1; }
    bool mergeWith(const QUndoCommand *other) override
    {
        auto *step = static_cast<const Step *>(other);
        if (step->m_control != m_control || !m_control)
            return false;
        add(step->m_delta);
        return true;
    }
    void undo() override
    {
        m_steps.apply(m_delta, true);
        m_steps.show(m_place, text(), true);
    }
    void redo() override
    {
        // Pushing a step redoes it: its changes are made already.
        if (m_done) {
            m_steps.apply(m_delta, false);
            m_steps.show(m_place, text(), false);
        }
        m_done = true;
    }

private:
    SettingSteps &m_steps;
    QPointer<QObject> m_control;
    bool m_typing;
    bool m_done = false;
    Delta m_delta;
    Place m_place;
};

SettingSteps::SettingSteps(MascotDocument &document, QUndoStack &stack, QObject *parent)
    : QObject(parent)
    , m_document(document)
    , m_stack(stack)
{
    resync();
    auto restart = [this] {
        delete m_open;
        m_open = nullptr;
        m_stack.clear();
        resync();
    };
    connect(&document, &MascotDocument::loaded, this, restart);
    connect(&document, &MascotDocument::reset, this, restart);
    // A change made outside the windows (fallbacks put in after a read) is
    // no step: the kept project takes it as it is.
    connect(&document, &MascotDocument::changed, this, [this] {
        if (!m_recording && !m_applying) {
            flush();
            resync();
        }
    });
}

SettingSteps::~SettingSteps()
{
    delete m_open;
}

void SettingSteps::resync()
{
    copyProject(m_document.project(), m_kept);
}

SettingSteps::Delta SettingSteps::takeChanges()
{
    MascotProject &p = m_document.project();
    Delta delta;
    for (const auto fields : {profileFields(), optionFields()}) {
        for (const ScalarField &f : fields) {
            const QString key = QLatin1String(f.key);
            if (f.text)
                compare(key, p, m_kept, [t = f.text](MascotProject &h) -> QString & { return h.*t; }, delta);
            else
                compare(key, p, m_kept, [n = f.number](MascotProject &h) -> qint16 & { return h.*n; }, delta);
        }
    }
    for (int i = 0; i < Slots::Images; ++i)
        compare(QStringLiteral("image %1").arg(i), p, m_kept, [i](MascotProject &h) -> auto & { return h.mascotImage[i]; }, delta);
    for (int i = 0; i < Slots::Titles; ++i)
        compare(QStringLiteral("title %1").arg(i), p, m_kept, [i](MascotProject &h) -> auto & { return h.mascotTitle[i]; }, delta);
    for (int i = 0; i < Slots::WaitingMenu; ++i)
        compare(QStringLiteral("waiting %1").arg(i), p, m_kept, [i](MascotProject &h) -> auto & { return h.mascotMatiuke[i]; }, delta);
    for (int i = 0; i < Slots::Greetings; ++i)
        compare(QStringLiteral("greeting %1").arg(i), p, m_kept, [i](MascotProject &h) -> auto & { return h.mascotAisatu[i]; }, delta);
    for (int s = 0; s < Slots::Scenarios; ++s) {
        if (p.scenario(s) == m_kept.scenario(s))
            continue;
        for (int k = 0; k < Slots::Entries; ++k)
            compare(QStringLiteral("entry %1 %2").arg(s).arg(k), p, m_kept,
                    [s, k](MascotProject &h) -> auto & { return h.entry(s, k); }, delta);
    }
    return delta;
}

void SettingSteps::record(QObject *control, const std::function<void()> &change)
{
    const bool was = m_recording;
    m_recording = true;
    change();
    Delta delta = takeChanges();
    m_recording = was;
    if (delta.empty())
        return;
    // Every write until the event is handled joins the step of the control
    // that started it (a template's clock question typed into its box).
    if (!m_open) {
        m_open = new Step(*this, control);
        QTimer::singleShot(0, this, &SettingSteps::flush);
    }
    m_open->add(std::move(delta));
}

void SettingSteps::flush()
{
    if (!m_open)
        return;
    Step *step = m_open;
    m_open = nullptr;
    m_stack.push(step);
}

void SettingSteps::apply(const Delta &delta, bool before)
{
    MascotProject &p = m_document.project();
    for (const auto &[key, change] : delta) {
        (before ? change.before : change.after)(p);
        (before ? change.before : change.after)(m_kept);
    }
    m_applying = true;
    m_document.markChanged();
    Q_EMIT applied();
    m_applying = false;
}

void SettingSteps::show(const Place &place, const QString &name, bool undone)
{
    Q_EMIT stepShown(place, name, undone);
}

void SettingSteps::undo()
{
    flush();
    m_stack.undo();
}

void SettingSteps::redo()
{
    flush();
    m_stack.redo();
}

void SettingSteps::attach(QWidget *window)
{
    QAction *undo = m_stack.createUndoAction(window, QStringLiteral("元に戻す"));
    QAction *redo = m_stack.createRedoAction(window, QStringLiteral("やり直し"));
    undo->setObjectName(QStringLiteral("actUndo"));
    redo->setObjectName(QStringLiteral("actRedo"));
    undo->setShortcut(QKeySequence::Undo);
    redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    for (QAction *action : {undo, redo})
        action->setShortcutContext(Qt::WindowShortcut);
    // The stack's own actions would skip a step still being recorded.
    disconnect(undo, &QAction::triggered, nullptr, nullptr);
    disconnect(redo, &QAction::triggered, nullptr, nullptr);
    connect(undo, &QAction::triggered, this, &SettingSteps::undo);
    connect(redo, &QAction::triggered, this, &SettingSteps::redo);
    window->addAction(undo);
    window->addAction(redo);
    window->setContextMenuPolicy(Qt::ActionsContextMenu);

    auto *keys = new UndoKeys(window);
    for (QWidget *box : window->findChildren<QWidget *>()) {
        if (qobject_cast<QLineEdit *>(box) || qobject_cast<QPlainTextEdit *>(box))
            box->installEventFilter(keys);
    }
}
