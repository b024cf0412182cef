#include "settingwindow.h"

#include "editor/editorservices.h"
#include "project/mascotdocument.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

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
    connect(&document, &MascotDocument::reset, this, &SettingWindow::refresh);
}

MascotProject &SettingWindow::project()
{
    return m_document.project();
}

void SettingWindow::refresh()
{
    const bool was = m_showing;
    m_showing = true;
    showProject();
    m_showing = was;
}

void SettingWindow::write(const std::function<void()> &change)
{
    if (m_showing)
        return;
    change();
    m_document.markChanged();
}

QPushButton *SettingWindow::button(const QString &caption, const char *objectName)
{
    auto *b = new QPushButton(caption, this);
    b->setObjectName(QLatin1String(objectName));
    setAccessibleCaption(b, caption);
    return b;
}

QLineEdit *SettingWindow::textBox(const char *objectName, const QString &label, QString *field)
{
    auto *box = new QLineEdit(this);
    box->setObjectName(QLatin1String(objectName));
    setAccessibleCaption(box, label);
    connect(box, &QLineEdit::textChanged, this, [this, field](const QString &text) { write([&] { *field = text; }); });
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
}
