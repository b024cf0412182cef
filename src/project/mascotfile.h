#pragma once

#include "common/safefile.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

class MascotProject;

// The mascot file (.mct): the project as CP932 text lines with CR LF.

// Writes the whole project to `path`, replacing the file safely: when the
// write fails the previous file stays whole and `error` says why.
// `notKept`, when given, receives one description per value that the format
// cannot bring back whole (line breaks in values that cannot hold them); it
// is complete only when the file was written.
[[nodiscard]] bool writeMascotFile(const MascotProject &project, const QString &path,
                     QString *error = nullptr, QStringList *notKept = nullptr);

// The lines writeMascotFile writes, without their CR LF; `notKept` as there.
QStringList mascotFileLines(const MascotProject &project, QStringList *notKept = nullptr);
// The bytes writeMascotFile writes, encoded as the lines are made and handed
// to `part` a part at a time; `notKept` as there.
void writeMascotParts(const MascotProject &project, const SafeFile::PartSink &part, QStringList *notKept = nullptr);

// One description per value that a save and reload would not bring back
// whole (what writeMascotFile reports as `notKept`).
QStringList valuesNotKept(const MascotProject &project);

// A value that a save and reload would not bring back whole: where it
// lives, why, and the editor's description of it.
struct NotKeptValue
{
    enum Reason { LineBreak = 1, Delimiter = 2, Unencodable = 4 };
    enum class Where { Profile, Image, StartupLine, WaitingMenuLine, Greeting, Entry, Option };

    Where where = Where::Profile;
    int scenario = 0;     // of an entry
    int index = 0;        // the list slot or entry number
    QString field;        // the key or the model's field name ("mascotName", "henzi")
    int reasons = 0;
    QString unencodable;  // the characters behind Unencodable
    QString label;        // a list field's label ("問い"); empty for a key
    QString what;         // what becomes of the value, in words
    QString description;  // as valuesNotKept gives it
};

// The values of valuesNotKept, in the same order.
QList<NotKeptValue> notKeptValues(const MascotProject &project);

// Every filled slot the file leaves out (after an empty slot of its list,
// or beyond the rows, entries and scenarios it holds), one value per slot
// with `what` saying why; `label` and `field` stay empty.
QList<NotKeptValue> slotsLeftOut(const MascotProject &project);

// Reads mascot files over a project. The scenario that entry lines belong
// to persists from one read to the next, as in the editor, so the editor
// keeps one reader for its whole run.
class MascotFileReader
{
public:
    // Reads the file over the project; fields the file does not mention keep
    // their values. The caller clears the lists first (clearMascotLists).
    [[nodiscard]] bool readMascotFile(MascotProject &project, const QString &path, QString *error = nullptr);
    // The same for lines already in memory.
    void readLines(MascotProject &project, const QStringList &lines);
    // The same for a whole file's CP932 bytes already in memory, decoded
    // and read one line at a time.
    void readBytes(MascotProject &project, QByteArrayView bytes);

    int currentScenario() const { return m_currentScenario; }

    // Whether a large file's scenarios are read on two threads (the
    // default). kurumi-cli reads on one: its heap is one piece of huge
    // pages (useBatchMemory), which a second thread's allocations would
    // not share, so the second thread would spend what it saves on faults.
    void setTwoThreads(bool on) { m_twoThreads = on; }

    // True when one line at least is a mascot file's: a section header or
    // a known key. Anything else (a page, a picture) is not a mascot file,
    // and reading it would only empty the lists.
    static bool isMascotFile(const QStringList &lines);
    static bool isMascotBytes(QByteArrayView bytes);
    static bool isMascotLine(QStringView line);

private:
    void readLine(MascotProject &project, QStringView line);

    int m_currentScenario = 0;
    bool m_twoThreads = true;
};
