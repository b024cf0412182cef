// Stands for an editor that crashes: it edits the project, lets the
// autosave tick run once, and is then killed without a chance to clean up.
#include "fakes.h"

#include "editor/autosave.h"
#include "editor/editorservices.h"
#include "project/mascotdocument.h"

#include <QCoreApplication>

#include <csignal>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    ScriptedDialogs dialogs;
    RecordingShell shell;
    EditorServices services(dialogs, shell);
    MascotDocument document;
    document.loadSample();
    AutoSave autoSave(document, services);
    document.project().mascotName = QString::fromUtf8(argc > 1 ? argv[1] : "");
    document.markChanged();
    // What the two-minute tick does.
    autoSave.saveNow();
    std::raise(SIGKILL);
    return 0;
}
