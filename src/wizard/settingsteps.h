#pragma once

#include "project/mascotproject.h"
#include "project/projectchange.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <map>

class MascotDocument;
class QUndoStack;
class QWidget;

// Undo and redo of the setting windows. Every write of a control goes
// through record() with the parts of the project it touches: the values of
// those parts before and after become one step of the shared stack, named
// by the control; nothing else of the project is copied or compared. All writes made while one event is
// handled are one step (a template fill, "お話しクリア", a file pick);
// typing in one box stays one step until another control is used. Reading
// a mascot file or starting a new one clears the stack. Undo puts back
// project fields only.
class SettingSteps : public QObject
{
    Q_OBJECT

public:
    SettingSteps(MascotDocument &document, QUndoStack &stack, QObject *parent = nullptr);
    ~SettingSteps() override;

    QUndoStack &stack() { return m_stack; }

    // Runs a change of the project made by `control`, touching no more than
    // `parts`, through the document, and records it.
    void record(QObject *control, const ProjectChanges &parts, const std::function<void(MascotProject &)> &change);
    // Closes the step being recorded (done by itself once the event that
    // made it is handled).
    void flush();
    void undo();
    void redo();

    // Gives a window the shortcuts Ctrl+Z, Ctrl+Shift+Z and Ctrl+Y, and
    // the entries "元に戻す" and "やり直し" in its context menu. Its text
    // boxes leave those keys to the window.
    void attach(QWidget *window);

    // Where a step was made: the setting window and control, and in the
    // conversation editor the scenario and entry shown then.
    struct Place
    {
        QString window;
        QString control;
        int scenario = -1;
        int entry = -1;
    };

    // One part of the project before and after a step: a field or a slot.
    struct Change
    {
        ProjectChange part;
        std::function<void(MascotProject &)> before;
        std::function<void(MascotProject &)> after;
    };
    using Delta = std::map<QString, Change>;

Q_SIGNALS:
    // A step was undone or redone: windows show the project again.
    void applied();
    // Then the step is shown where it was made, so that an undo never
    // changes what the author cannot see; `name` names the control.
    void stepShown(const SettingSteps::Place &place, const QString &name, bool undone);

private:
    class Step;

    void apply(const Delta &delta, bool before);
    void show(const Place &place, const QString &name, bool undone);

    MascotDocument &m_document;
    QUndoStack &m_stack;
    Step *m_open = nullptr;
    bool m_applying = false;
    bool m_recording = false;
};
