#pragma once

#include "project/projectchange.h"

#include <QWidget>

#include <functional>

class EditorServices;
class MascotDocument;
class MascotProject;
class SettingChain;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// What the six setting windows share: the document they edit, the editor's
// services and the chain they walk. A window shows the project in its
// controls in showProject() and writes every change of a control straight
// back; while it shows the project, changes are not written back (showing
// a value must not write anything new into the project).
class SettingWindow : public QWidget
{
    Q_OBJECT

public:
    SettingWindow(MascotDocument &document, EditorServices &services, SettingChain &chain,
                  const QString &caption, QWidget *parent = nullptr);

    MascotDocument &document() { return m_document; }
    MascotProject &project();
    EditorServices &services() { return m_services; }
    SettingChain &chain() { return m_chain; }

    // Copies the project into the controls again (after a mascot file was
    // read or the sample was filled), writing nothing back.
    void refresh();

    // Where in the project the window is editing: the scenario and entry
    // of the conversation editor; -1 in windows without them.
    struct EditPlace
    {
        int scenario = -1;
        int entry = -1;
    };
    virtual EditPlace editPlace() const { return {}; }
    // Shows that place again, writing nothing (an undone step is shown
    // where it was made).
    virtual void showPlace(EditPlace) {}

protected:
    // Each window fills its controls from the project here.
    virtual void showProject() = 0;

    // True while showProject runs: handlers of control changes return at once.
    bool showing() const { return m_showing; }
    // Shows values in controls outside showProject (a list filled again, a
    // row selected by a button) with the same guard: nothing is written back.
    void showWithoutWriting(const std::function<void()> &show);
    // True while the window shows the project because the built-in sample
    // was just filled (the sample fills some lists its own way).
    bool showingFilledSample() const { return m_filledSample; }
    // Runs a write of a control's value into the project (skipped while
    // showing) through the document, naming the parts it touches.
    void write(const ProjectChanges &parts, const std::function<void()> &change);
    void write(const ProjectChange &part, const std::function<void()> &change) { write(ProjectChanges{part}, change); }

    // A button with its caption, also its accessible name.
    QPushButton *button(const QString &caption, const char *objectName);
    // "次へ" and "戻る": the chain's steps from the window named `window`.
    QPushButton *nextButton(const char *objectName, const QString &window);
    QPushButton *backButton(const char *objectName, const QString &window);
    // A one-line box named by the label beside it; every edit writes `field`.
    QLineEdit *textBox(const char *objectName, const QString &label, QString *field);
    // The same for a text of several lines.
    QPlainTextEdit *textArea(const char *objectName, const QString &label, QString *field);
    // A label that names its buddy for screen readers.
    QLabel *labelFor(const QString &text, QWidget *buddy);

private:
    MascotDocument &m_document;
    EditorServices &m_services;
    SettingChain &m_chain;
    bool m_showing = false;
    bool m_filledSample = false;
};

// Screen readers name a control by its caption or by the label beside it.
void setAccessibleCaption(QWidget *control, const QString &caption);

// Makes Tab walk a window's controls in the order they are laid out: box
// layouts item by item, grids row by row, and everything inside a group box
// or another widget with a layout before what follows it. Controls outside
// any layout keep their place. Called once the window is built, so that a
// control added anywhere in a layout needs no tab order of its own.
void orderTabsAsLaidOut(QWidget *window);
