#pragma once

#include <QDateTime>
#include <QString>

class MascotDocument;

// What keeps an author's work beyond the mascot file itself, in the user's
// data folder: a recovery file written while the project has unsaved
// changes (gone after a clean exit or a save, found after a crash), and the
// previous versions of every mascot file the editor saves over.
namespace WorkSafety {

// The data folder ("Kurumi" under the user's data location; XDG_DATA_HOME
// moves it, as tests do).
QString dataFolder();
QString recoveryPath();
QString backupFolder();
// How many earlier versions of one mascot file are kept.
constexpr int KeptVersions = 5;

// A recovery file left behind, as the question at start names it.
struct Recovery
{
    QDateTime time;
    // The mascot file the unsaved project belongs to; empty for a project
    // that was never saved.
    QString originalPath;
    // That file was written after the recovery file: what it holds is
    // newer than what the recovery file would bring back.
    bool olderThanOriginal = false;
};

// Writes the project and the file it belongs to. Refused when a link in
// the data folder leads out of it (the write would land elsewhere).
[[nodiscard]] bool writeRecovery(const MascotDocument &document, QString *error = nullptr);
bool hasRecovery();
Recovery recovery();
// Reads the recovery file into the document as an unsaved project that
// keeps the path of the file it belongs to.
[[nodiscard]] bool restoreRecovery(MascotDocument &document, QString *error = nullptr);
// Moves the recovery file among the backups, where it stays as one.
[[nodiscard]] bool keepRecoveryAside(QString *error = nullptr);
void removeRecovery();

// The backups of one mascot file are named after it and its folder, with a
// short mark of its full path, so that two "mascot.mct" of different
// projects never share (or evict) versions:
// "<name>.<folder>-<mark>.<yyyyMMdd-HHmmss-zzz-nn>.mct".
QString backupPrefix(const QString &path);
// Copies the file about to be replaced into the backups and removes the
// oldest copies of that same file beyond KeptVersions. Nothing to do for a
// file that does not exist.
[[nodiscard]] bool backUp(const QString &path, QString *error = nullptr);

} // namespace WorkSafety
