/*
 * Shared argument parsing, reading and writing for the command-line commands. Each command
 * describes its arguments in a CommandSpec and parses them with parseCommand or parseOrExit. It
 * reads through readInput or readMascotInput and writes through the writeOutput family, which
 * sends "-" to the standard output and any other path through SafeFile. Output is handed over in
 * parts through a PartSink, so a producer writes bytes as it makes them; on the standard output
 * the first short write is remembered and reported after a final flush. writeMascotOutput also
 * prints warnings about what a mascot file cannot keep.
 */
#include "clifiles.h"
#include "commands.h"

#include "common/safefile.h"
#include "generator/mascotcheck.h"
#include "project/mascotdocument.h"
#include "project/mascotfile.h"
#include "project/mascotproject.h"

#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <cerrno>
#include <cstdio>

namespace {

// Stores the message only when the caller gave a place for it, and always returns false, so
// callers can end with `return failWith(...)`.
bool failWith(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

} // namespace

bool parseCommand(const CommandSpec &spec, const QStringList &args, CommandArguments &parsed, QString *error,
                  bool &helpShown)
{
    helpShown = false;
    QCommandLineParser &parser = parsed.parser;
    parser.setApplicationDescription(QString::fromUtf8(spec.description));
    // With ParseAsLongOptions, a single dash before a word such as -json is read as --json and not
    // as the letters j, s, o, n.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Shows this help."));
    parser.addOption(help);
    // The option object is built in every case but added to the parser only when spec.outputName
    // is set; the later isSet check on it is guarded by the same condition.
    const QCommandLineOption output(QStringLiteral("o"),
                                    QString::fromUtf8(spec.outputName ? spec.outputName : ""),
                                    QStringLiteral("FILE"));
    if (spec.outputName)
        parser.addOption(output);
    for (const QCommandLineOption &option : spec.options)
        parser.addOption(option);
    for (const QString &input : spec.inputs)
        parser.addPositionalArgument(input, QStringLiteral("input file"));

    QStringList argv = args;
    // QCommandLineParser takes the first element as the program name, so the command name goes in
    // front of the real arguments.
    argv.prepend(QLatin1String(spec.name));
    if (!parser.parse(argv)) {
        if (!parser.unknownOptionNames().isEmpty()) {
            const QString name = parser.unknownOptionNames().first();
            // A one-letter name gets one dash and a longer one two: unknown "x" is shown as "-x",
            // unknown "json" as "--json".
            return failWith(error, QStringLiteral("unknown option \"%1%2\"").arg(name.size() == 1 ? "-" : "--", name));
        }
        // Only a trailing -o gets this message; an -o whose value is missing somewhere else gets
        // the parser's own error text.
        if (args.endsWith(QStringLiteral("-o")))
            return failWith(error, QStringLiteral("-o needs a file name after it"));
        return failWith(error, parser.errorText());
    }
    if (parser.isSet(help)) {
        helpShown = true;
        // The generated usage line names the program file; it should name
        // the command as the author types it.
        QString text = parser.helpText();
        // For example "Usage: <program> [options] FILE.mct" keeps its 7-character "Usage: "
        // prefix, and everything up to " [options]" becomes "kurumi-cli check". Without that
        // prefix or marker, the text is printed unchanged.
        const qsizetype end = text.indexOf(QLatin1String(" [options]"));
        if (text.startsWith(QLatin1String("Usage: ")) && end > 0)
            text.replace(7, end - 7, QStringLiteral("kurumi-cli ") + QLatin1String(spec.name));
        // If the help cannot be written, this returns false with helpShown already true, so
        // parseOrExit treats it as a bad call.
        return writeStandardOutput(text.toUtf8(), error);
    }
    // -o is stored only when given. A spec with outputNeeded fails without it; other commands find
    // output empty and use their own default.
    if (spec.outputName && parser.isSet(output))
        parsed.output = parser.value(output);
    else if (spec.outputNeeded) {
        return failWith(error, QStringLiteral("missing -o FILE"));
    }
    parsed.files = parser.positionalArguments();
    const qsizetype wanted = spec.inputs.size();
    // The count must match exactly. With inputs {FILE.mct, URL} and three positionals, the one at
    // index wanted (the third) is named as unexpected.
    if (parsed.files.size() != wanted) {
        return failWith(error, parsed.files.size() < wanted ? QStringLiteral("missing input file")
                                             : QStringLiteral("unexpected argument \"%1\"").arg(parsed.files.at(wanted)));
    }
    return true;
}

// Three outcomes: a failed parse gives "NAME: error" and 2 to fail, whose result becomes the exit
// code; --help gives 0; nullopt means the command should run.
std::optional<int> parseOrExit(const CommandSpec &spec, const QStringList &args, CommandArguments &parsed)
{
    QString error;
    bool help = false;
    if (!parseCommand(spec, args, parsed, &error, help))
        return fail(QLatin1String(spec.name) + QStringLiteral(": ") + error, 2);
    if (help)
        return 0;
    return std::nullopt;
}

bool readInput(const QString &path, SafeFile::InputBytes &bytes, QString *error)
{
    const QFileInfo info(path);
    // Existence is checked first, so a missing path reads "no such file" and not whatever SafeFile
    // reports. A path that exists but cannot be opened is reported as a folder if it is one, else
    // with SafeFile's reason.
    if (!info.exists())
        return failWith(error, QStringLiteral("no such file: %1").arg(path));
    QString reason;
    if (!bytes.open(path, &reason))
        return failWith(error, QStringLiteral("cannot read %1: %2").arg(path, info.isDir() ? QStringLiteral("it is a folder") : reason));
    return true;
}

bool readMascotInput(const QString &path, MascotDocument &document, QString *error)
{
    SafeFile::InputBytes bytes;
    if (!readInput(path, bytes, error))
        return false;
    document.reader().setTwoThreads(false);
    return document.openBytes(bytes.bytes(), path, error);
}

void keepToTheEnd(std::unique_ptr<MascotDocument> document)
{
#if defined(__SANITIZE_ADDRESS__)
    document.reset();
#else
    // release() gives up ownership without deleting. The returned pointer is discarded, so the
    // document stays allocated until the process exits.
    static_cast<void>(document.release());
#endif
}

bool writeStandardOutput(const QByteArray &bytes, QString *error)
{
    return writeStandardOutputParts([&bytes](const SafeFile::PartSink &part) { part(bytes); }, error);
}

bool writeStandardOutputParts(const std::function<void(const SafeFile::PartSink &)> &produce, QString *error)
{
    // errno is cleared so that, after a failed fwrite or fflush, it describes this output only.
    errno = 0;
    bool written = true;
    const SafeFile::PartSink part = [&written](QByteArrayView bytes) {
        // After one short write, written stays false. The && then skips fwrite for every later
        // part, and the sink returns false from then on.
        written = written && std::fwrite(bytes.data(), 1, size_t(bytes.size()), stdout) == size_t(bytes.size());
        return written;
    };
    produce(part);
    // The flush is needed even after full writes, because bytes still buffered in stdout can fail
    // to reach a closed pipe or full device, and only fflush reports that.
    if (written && std::fflush(stdout) == 0)
        return true;
    return failWith(error, QStringLiteral("cannot write to the standard output: %1").arg(SafeFile::lastSystemReason()));
}

bool writeOutput(const QString &path, const QByteArray &bytes, QString *error)
{
    return writeOutputParts(path, [&bytes](const SafeFile::PartSink &part) { part(bytes); }, error);
}

bool writeOutputParts(const QString &path, const std::function<void(const SafeFile::PartSink &)> &produce,
                      QString *error)
{
    // Only the exact string "-" means stdout; "./-" and every other path is written as a file
    // through SafeFile.
    if (path == StandardOutput)
        return writeStandardOutputParts(produce, error);
    QString reason;
    if (SafeFile::writeParts(path, produce, &reason))
        return true;
    return failWith(error, QStringLiteral("cannot write %1: %2").arg(path, reason));
}

bool writeMascotOutput(MascotDocument &document, const QString &path, QString *error)
{
    QStringList notKept;
    // For stdout the parts are written straight from the project; for a file the document saves
    // itself. Both paths collect what the file cannot keep into notKept.
    if (path == StandardOutput) {
        const auto produce = [&](const SafeFile::PartSink &part) {
            writeMascotParts(document.project(), part, &notKept);
        };
        if (!writeStandardOutputParts(produce, error))
            return false;
    } else if (!document.save(path, error, &notKept)) {
        return false;
    }
    // These warnings go to stderr only after a successful write; on failure the function returns
    // before reaching them.
    QTextStream err(stderr);
    for (const QString &value : notKept)
        err << "kurumi-cli: warning: " << value << '\n';
    for (const CheckFinding &f : slotsNotSaved(document.project()))
        err << "kurumi-cli: warning: " << f.place << ": " << f.message << '\n';
    return true;
}
