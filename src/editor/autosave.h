#pragma once

#include <QObject>
#include <QTimer>

class EditorServices;
class MascotDocument;
class QWidget;

// Keeps a crash from costing more than two minutes of work: while the
// project has unsaved changes it is written to the recovery file every two
// minutes and before every page is written; a clean exit removes the file.
// The next start after a crash offers it back.
class AutoSave : public QObject
{
    Q_OBJECT

public:
    static constexpr int IntervalMs = 2 * 60 * 1000;

    AutoSave(MascotDocument &document, EditorServices &services, QObject *parent = nullptr);

    QTimer timer;
    // Writes the recovery file when the project has unsaved changes.
    void saveNow();
    // At start, with no other editor running: a recovery file left behind
    // is offered back. Yes reads it as an unsaved project, No keeps it
    // among the backups. Returns true when the project was restored.
    bool offerRecovery(QWidget *parent);
    // The editor ends normally: nothing is left to recover.
    void cleanExit();

private:
    MascotDocument &m_document;
    EditorServices &m_services;
};
