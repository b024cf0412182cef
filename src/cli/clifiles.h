#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

class MascotProject;

// Argument and file helpers shared by the commands. Each returns false with
// a one-line error that names the file or argument.

// The arguments of a file command: its input files and the file after -o.
struct FileArguments
{
    QStringList files;
    std::optional<QString> output;
};

// Splits the arguments into exactly `files` input files and "-o FILE",
// which must be there when `outputNeeded`. An option other than -o, a
// missing or extra file, or -o without its file is an error.
bool parseFileArguments(const QStringList &args, int files, bool outputNeeded, FileArguments &parsed,
                        QString &error);

// A file's bytes; a missing file and an unreadable one are told apart.
bool readInput(const QString &path, QByteArray &bytes, QString &error);

// Reads a mascot file over a fresh project.
bool readMascotInput(const QString &path, MascotProject &project, QString &error);

// Replaces the file safely with the bytes.
bool writeOutput(const QString &path, const QByteArray &bytes, QString &error);

// Writes the project as a mascot file and prints what the file cannot keep
// as warnings on stderr.
bool writeMascotOutput(const MascotProject &project, const QString &path, QString &error);
