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

// Keeps the value of one part as it is before a write; called after the
// write, it adds the part to the step when the value changed.
using Finish = std::function<void(SettingSteps::Delta &)>;

template <typename Get>
Finish watch(const ProjectChange &part, MascotProject &p, Get get)
{
    using Value = std::decay_t<decltype(get(p))>;
    return [part, &p, get, before = Value(get(p))](SettingSteps::Delta &delta) {
        const Value &now = get(p);
        if (now == before)
            return;
        auto setter = [get](Value value) { return [get, value](MascotProject &h) { get(h) = value; }; };
        delta[part.name()] = {part, setter(before), setter(now)};
    };
}

Finish watchPart(const ProjectChange &part, MascotProject &p)
{
    using Part = ProjectChange::Part;
    const int i = part.index;
    switch (part.part) {
    case Part::Field:
        for (const auto fields : {profileFields(), optionFields()}) {
            for (const ScalarField &f : fields) {
                if (part.key != QLatin1String(f.key))
                    continue;
                if (f.text)
                    return watch(part, p, [t = f.text](MascotProject &h) -> QString & { return h.*t; });
                return watch(part, p, [n = f.number](MascotProject &h) -> qint16 & { return h.*n; });
            }
        }
        break;
    case Part::Image:
        return watch(part, p, [i](MascotProject &h) -> GazouEntry & { return h.mascotImage[i]; });
    case Part::StartupLine:
        return watch(part, p, [i](MascotProject &h) -> QString & { return h.mascotTitle[i]; });
    case Part::WaitingMenuLine:
        return watch(part, p, [i](MascotProject &h) -> QString & { return h.mascotMatiuke[i]; });
    case Part::Greeting:
        return watch(part, p, [i](MascotProject &h) -> AisatuEntry & { return h.mascotAisatu[i]; });
    case Part::Entry:
        return watch(part, p, [s = part.scenario, i](MascotProject &h) -> SinarioEntry & { return h.entry(s, i); });
    case Part::Everything:
        break;
    }
    // A write names the parts it touches; one that names none (or the whole
    // project) could not be undone.
    Q_ASSERT_X(false, "SettingSteps", "a write that names no part of the project");
    return [](SettingSteps::Delta &) {};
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
    auto restart = [this] {
        delete m_open;
        m_open = nullptr;
        m_stack.clear();
    };
    connect(&document, &MascotDocument::loaded, this, restart);
    connect(&document, &MascotDocument::reset, this, restart);
    // A change made outside the windows (fallbacks put in after a read) is
    // no step; it closes the one being recorded.
    connect(&document, &MascotDocument::edited, this, [this] {
        if (!m_recording && !m_applying)
            flush();
    });
}

SettingSteps::~SettingSteps()
{
    delete m_open;
}

void SettingSteps::record(QObject *control, const ProjectChanges &parts,
                          const std::function<void(MascotProject &)> &change)
{
    std::vector<Finish> finish;
    finish.reserve(size_t(parts.size()));
    for (const ProjectChange &part : parts)
        finish.push_back(watchPart(part, m_document.project()));
    const bool was = m_recording;
    m_recording = true;
    m_document.edit(parts, change);
    m_recording = was;
    Delta delta;
    for (const Finish &f : finish)
        f(delta);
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
    ProjectChanges parts;
    for (const auto &[key, change] : delta)
        parts.append(change.part);
    m_applying = true;
    m_document.edit(parts, [&](MascotProject &p) {
        for (const auto &[key, change] : delta)
            (before ? change.before : change.after)(p);
    });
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
