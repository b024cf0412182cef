#pragma once

#include "settingsteps.h"

#include "project/fieldplaces.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <QUndoStack>

#include <functional>
#include <map>

class EditorServices;
class MascotDocument;
class QWidget;

// The chain of six setting windows. It creates a window when it is opened
// (the sample filled once, the window placed at the main window's corner)
// and walks the chain for "次へ" and "戻る" as its table says. The windows
// keep nothing of their own: closing one loses nothing.
class SettingChain : public QObject
{
    Q_OBJECT

public:
    using Factory = std::function<QWidget *(MascotDocument &, EditorServices &, SettingChain &)>;

    SettingChain(MascotDocument &document, EditorServices &services, QObject *parent = nullptr);
    ~SettingChain() override;

    // The six windows in chain order, as their names.
    static const QStringList &windowNames();

    MascotDocument &document() { return m_document; }
    // The undo steps every window of the chain shares.
    SettingSteps &steps() { return m_steps; }

    void add(const QString &name, Factory factory);
    // Whether a window was added under the name.
    bool knows(const QString &name) const { return m_factories.contains(name); }
    // Opens the named window, or raises it when it is open already.
    // Returns null for a name no window was added under.
    QWidget *open(const QString &name);
    // The open window of that name, or null.
    QWidget *find(const QString &name) const;

    // Where a scenario's entry is edited: the window's name, the scenarios
    // and entries it offers, and how that window, open, shows one.
    struct EntryEditor
    {
        QString window;
        int scenarios = 0;
        int entries = 0;
        std::function<void(QWidget *, int scenario, int entry)> show;
    };
    void setEntryEditor(EntryEditor editor) { m_entryEditor = std::move(editor); }
    // Opens the editing window on the entry. False, opening nothing, when
    // no window edits entries or the entry lies outside what it offers.
    bool openEntry(int scenario, int entry);
    // Opens the window that holds a part of the project, chooses its slot
    // in the window's list or its scenario and entry, and focuses the
    // control. Nothing opens for a target without a window.
    void showTarget(const FieldPlaces::Target &target);

    // The buttons "次へ" and "戻る" of the named window.
    void next(const QString &from);
    void back(const QString &from);

    // Window state that outlives its window while one mascot is edited
    // (the job cycle of "転職", a current scenario): 0 until a window sets
    // it, and 0 again once a file is read or a new mascot started. The
    // reference stays valid while the chain lives.
    int &windowState(const QString &key) { return m_windowState[key]; }

private:
    void go(const QString &from, bool forward);
    void showStep(const SettingSteps::Place &place, const QString &name, bool undone);

    MascotDocument &m_document;
    EditorServices &m_services;
    QUndoStack m_undoStack;
    SettingSteps m_steps;
    QHash<QString, Factory> m_factories;
    // A map: its values stay where they are as keys are added.
    std::map<QString, int> m_windowState;
    EntryEditor m_entryEditor;
};

// Adds the six setting windows to the chain.
void addSettingWindows(SettingChain &chain);
