/*
 * Implements map: builds a ScenarioMap from a mascot file and writes it either as DOT text or as
 * SVG or PNG rendered by the map. The format is chosen by the ending of the -o file.
 */
#include "clifiles.h"
#include "commands.h"

#include "map/scenariomap.h"
#include "project/mascotdocument.h"

int runMap(const QStringList &args)
{
    const CommandSpec spec{"map", "Draws the scenario map with the check's findings (DOT on stdout without -o).",
                           {QStringLiteral("FILE.mct")}, false,
                           "The file to write: .svg, .png or .dot by its ending (- for DOT on stdout).", {}};
    CommandArguments a;
    if (const auto done = parseOrExit(spec, args, a))
        return *done;
    QString error;
    MascotDocument document;
    if (!readMascotInput(a.files.first(), document, &error))
        return fail(error);
    const ScenarioMap map = ScenarioMap::fromProject(document.project());

    // No -o and "-o -" both print the map as DOT; a file is drawn in the
    // format its ending names.
    const bool toStandardOutput = !a.output || *a.output == StandardOutput;
    // section(u'.', -1) takes the text after the last dot, lowercased, so "Map.SVG" gives "svg". A
    // name with no dot yields the whole name, which then fails the format test with exit code 2.
    const QString format = toStandardOutput ? QStringLiteral("dot") : a.output->section(u'.', -1).toLower();
    QByteArray bytes;
    if (format == u"dot")
        bytes = map.dot().toUtf8();
    else if (format != u"svg" && format != u"png")
        return fail(QStringLiteral("map: %1 must end in .svg, .png or .dot").arg(*a.output), 2);
    else if (!map.render(format, bytes, &error))
        return fail(QStringLiteral("map: ") + error);
    // Rendering finishes before anything is written, so a render failure leaves an existing target
    // file untouched.
    const bool written = toStandardOutput ? writeStandardOutput(bytes, &error) : writeOutput(*a.output, bytes, &error);
    return written ? 0 : fail(QStringLiteral("map: ") + error);
}
