#pragma once

#include "common/safefile.h"

#include <QByteArray>
#include <QCommandLineParser>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class MascotDocument;
class MascotProject;

// What a command takes: its input files, -o, and options of its own.
struct CommandSpec
{
    const char *name;
    const char *description;
    QStringList inputs;          // names of the input files, in order
    bool outputNeeded = false;   // -o must be given
    const char *outputName = nullptr;  // what -o names; null: no -o
    QList<QCommandLineOption> options;
};

// The parsed arguments of a command.
struct CommandArguments
{
    QStringList files;
    std::optional<QString> output;
    QCommandLineParser parser;
};

// Parses a command's arguments with QCommandLineParser. Returns false with
// a one-line error (an option the command does not know, -o without its
// file, a missing or extra file); `helpShown` is set when --help printed
// the command's generated help instead.
bool parseCommand(const CommandSpec &spec, const QStringList &args, CommandArguments &parsed, QString *error,
                  bool &helpShown);

// parseCommand for a command's run: returns the exit code when the command
// is done already (2 after a bad call, its error printed as "NAME: error";
// 0 after --help), nothing when the command is to run.
std::optional<int> parseOrExit(const CommandSpec &spec, const QStringList &args, CommandArguments &parsed);

// A file's bytes; a missing file and an unreadable one are told apart.
[[nodiscard]] bool readInput(const QString &path, SafeFile::InputBytes &bytes, QString *error);

// Opens a mascot file through the document, as the editor opens one.
[[nodiscard]] bool readMascotInput(const QString &path, MascotDocument &document, QString *error);

// A command that ends the process next leaves its document to the end of
// the process: the system takes the memory back at once, where freeing a
// large project string by string costs about a twentieth of the command.
// (Freed as usual under the address sanitizer, whose leak check would
// report it.)
void keepToTheEnd(std::unique_ptr<MascotDocument> document);

// "-" as the file of -o: the standard output.
inline const QString StandardOutput = QStringLiteral("-");

// Writes the bytes to the standard output. False, with the reason, when
// they cannot all be written (a full device, a closed pipe): the command
// then fails instead of reporting success.
[[nodiscard]] bool writeStandardOutput(const QByteArray &bytes, QString *error);
// The same with the bytes handed over in parts (SafeFile::writeParts).
[[nodiscard]] bool writeStandardOutputParts(const std::function<void(const SafeFile::PartSink &)> &produce,
                                            QString *error);

// Replaces the file safely with the bytes ("-": the standard output). A
// target that is no regular file (a device, a pipe) is refused.
[[nodiscard]] bool writeOutput(const QString &path, const QByteArray &bytes, QString *error);
// The same with the bytes handed over in parts: a large output is never
// held whole.
[[nodiscard]] bool writeOutputParts(const QString &path,
                                    const std::function<void(const SafeFile::PartSink &)> &produce, QString *error);

// Writes the project as a mascot file ("-": to the standard output) and
// prints as warnings on stderr what the file cannot keep: values it changes
// and filled slots it leaves out.
[[nodiscard]] bool writeMascotOutput(MascotDocument &document, const QString &path, QString *error);
