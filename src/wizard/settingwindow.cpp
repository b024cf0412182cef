#include "settingwindow.h"

#include "settingchain.h"

#include "editor/editorservices.h"
#include "project/mascotdocument.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>

SettingWindow::SettingWindow(MascotDocument &document, EditorServices &services, SettingChain &chain,
                             const QString &caption, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_document(document)
    , m_services(services)
    , m_chain(chain)
{
    setWindowTitle(caption);
    setAccessibleName(caption);
    // A mascot file read while the window is open, or the sample filled,
    // shows in it at once.
    connect(&document, &MascotDocument::loaded, this, &SettingWindow::refresh);
    // An undone or redone step may be anywhere in the project.
    connect(&chain.steps(), &SettingSteps::applied, this, &SettingWindow::refresh);
    connect(&document, &MascotDocument::reset, this, [this] {
        // reset() follows both a sample fill and the start of a new mascot;
        // only the first leaves the sample's flag set.
        m_filledSample = project().defaultsLoaded;
        refresh();
        m_filledSample = false;
    });
}

MascotProject &SettingWindow::project()
{
    return m_document.project();
}

void SettingWindow::refresh()
{
    showWithoutWriting([this] { showProject(); });
}

void SettingWindow::showWithoutWriting(const std::function<void()> &show)
{
    const bool was = m_showing;
    m_showing = true;
    show();
    m_showing = was;
}

void SettingWindow::write(const ProjectChanges &parts, const std::function<void()> &change)
{
    if (m_showing)
        return;
    // The control whose signal brought the write names the undo step.
    m_chain.steps().record(sender(), parts, [&](MascotProject &) { change(); });
}

QPushButton *SettingWindow::button(const QString &caption, const char *objectName)
{
    auto *b = new QPushButton(caption, this);
    b->setObjectName(QLatin1String(objectName));
    setAccessibleCaption(b, caption);
    return b;
}

QPushButton *SettingWindow::nextButton(const char *objectName, const QString &window)
{
    QPushButton *b = button(QStringLiteral("次へ"), objectName);
    connect(b, &QPushButton::clicked, this, [this, window] { m_chain.next(window); });
    return b;
}

QPushButton *SettingWindow::backButton(const char *objectName, const QString &window)
{
    QPushButton *b = button(QStringLiteral("戻る"), objectName);
    connect(b, &QPushButton::clicked, this, [this, window] { m_chain.back(window); });
    return b;
}

QLineEdit *SettingWindow::textBox(const char *objectName, const QString &label, QString *field)
{
    auto *box = new QLineEdit(this);
    box->setObjectName(QLatin1String(objectName));
    setAccessibleCaption(box, label);
    const ProjectChange part = ProjectChange::fieldAt(project(), field);
    connect(box, &QLineEdit::textChanged, this, [this, field, part](const QString &text) { write(part, [&] { *field = text; }); });
    return box;
}

QPlainTextEdit *SettingWindow::textArea(const char *objectName, const QString &label, QString *field)
{
    auto *box = new QPlainTextEdit(this);
    box->setObjectName(QLatin1String(objectName));
    setAccessibleCaption(box, label);
    const ProjectChange part = ProjectChange::fieldAt(project(), field);
    connect(box, &QPlainTextEdit::textChanged, this, [this, box, field, part] {
        write(part, [&] { *field = box->toPlainText(); });
    });
    return box;
}

QLabel *SettingWindow::labelFor(const QString &text, QWidget *buddy)
{
    auto *label = new QLabel(text, this);
    label->setBuddy(buddy);
    if (buddy && buddy->accessibleName().isEmpty())
        setAccessibleCaption(buddy, QString(text).remove(u'&'));
    return label;
}

void setAccessibleCaption(QWidget *control, const QString &caption)
{
    control->setAccessibleName(QString(caption).remove(u'&'));
    // The box inside an editable combo box takes the focus: it carries the
    // same name, so that a screen reader says it there too.
    if (auto *combo = qobject_cast<QComboBox *>(control); combo && combo->lineEdit())
        combo->lineEdit()->setAccessibleName(control->accessibleName());
}

namespace {

void collectLaidOut(QLayout *layout, QList<QWidget *> &controls);

void collectWidget(QWidget *widget, QList<QWidget *> &controls)
{
    if (widget->isWindow())
        return;
    // A control with a layout of its own (a checkable group box) comes
    // before what it holds.
    if (widget->focusPolicy() & Qt::TabFocus)
        controls.append(widget);
    if (QLayout *inner = widget->layout())
        collectLaidOut(inner, controls);
}

void collectLaidOut(QLayout *layout, QList<QWidget *> &controls)
{
    struct Place
    {
        int row;
        int column;
        QLayoutItem *item;
    };
    QList<Place> places;
    auto *grid = qobject_cast<QGridLayout *>(layout);
    for (int i = 0; i < layout->count(); ++i) {
        int row = 0;
        int column = i;
        if (grid) {
            int rowSpan = 0;
            int columnSpan = 0;
            grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
        }
        places.append({row, column, layout->itemAt(i)});
    }
    // A grid is read row by row whatever order its cells were added in.
    std::stable_sort(places.begin(), places.end(), [](const Place &a, const Place &b) {
        return a.row != b.row ? a.row < b.row : a.column < b.column;
    });
    if (auto *box = qobject_cast<QBoxLayout *>(layout);
        box && (box->direction() == QBoxLayout::RightToLeft || box->direction() == QBoxLayout::BottomToTop))
        std::reverse(places.begin(), places.end());
    for (const Place &place : std::as_const(places)) {
        if (QWidget *widget = place.item->widget())
            collectWidget(widget, controls);
        else if (QLayout *inner = place.item->layout())
            collectLaidOut(inner, controls);
    }
}

} // namespace

void orderTabsAsLaidOut(QWidget *window)
{
    QLayout *layout = window->layout();
    if (!layout)
        return;
    QList<QWidget *> controls;
    collectLaidOut(layout, controls);
    for (qsizetype i = 1; i < controls.size(); ++i)
        QWidget::setTabOrder(controls.at(i - 1), controls.at(i));
}
