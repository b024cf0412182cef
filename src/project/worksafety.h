#pragma once

#include <QDateTime>
#include <QString>

class MascotDocument;

// What keeps an author's work beyond the mascot file itself, in the user's
// data folder: a recovery file written while the project has unsaved
// changes (gone after a clean exit, found after a crash), and the previous
// versions of every mascot file the editor saves over.
namespace WorkSafety {

// The data folder ("Kurumi" under the user's data location; XDG_DATA_HOME
// moves it, as tests do).
QString dataFolder();
QString recoveryPath();
QString backupFolder();
// How many earlier versions of one mascot file are kept.
constexpr int KeptVersions = 5;

bool writeRecovery(const MascotDocument &document, QString *error = nullptr);
bool hasRecovery();
QDateTime recoveryTime();
// Reads the recovery file into the document as an unsaved project (no path,
// modified).
bool restoreRecovery(MascotDocument &document, QString *error = nullptr);
// Moves the recovery file among the backups, where it stays as one.
bool keepRecoveryAside(QString *error = nullptr);
void removeRecovery();

// Copies the file about to be replaced into the backups as
// "<name>.<yyyyMMdd-HHmmss-zzz>.mct" and removes the oldest copies of that
// name beyond KeptVersions. Nothing to do for a file that does not exist.
bool backUp(const QString &path, QString *error = nullptr);

} // namespace WorkSafety
