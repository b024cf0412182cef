/*
 * Runs the sample command: it parses the arguments, fills a document with the built-in sample or,
 * with --blank, the blank mascot, and writes it to the given file or stdout.
 */
#include "clifiles.h"
#include "commands.h"

#include "project/mascotdocument.h"

int runSample(const QStringList &args)
{
    const QCommandLineOption blankOption(QStringLiteral("blank"),
                                         QStringLiteral("Writes the blank mascot (the editor's \"白紙から作成\") instead."));
    const CommandSpec spec{"sample", "Writes the built-in sample mascot.", {}, true, "The mascot file to write (- for stdout).",
                           {blankOption}};
    CommandArguments a;
    // A value here means parsing ended the command, and that value is its exit code.
    if (const auto done = parseOrExit(spec, args, a))
        return *done;
    QString error;
    MascotDocument document;
    if (a.parser.isSet(blankOption))
        document.loadBlank();
    else
        document.loadSample();
    return writeMascotOutput(document, *a.output, &error) ? 0 : fail(QStringLiteral("sample: ") + error);
}
