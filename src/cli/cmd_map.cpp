#include "clifiles.h"
#include "commands.h"

#include "map/scenariomap.h"
#include "project/mascotdocument.h"

int runMap(const QStringList &args)
{
    const CommandSpec spec{"map", "Draws the scenario map with the check's findings (DOT on stdout without -o).",
                           {QStringLiteral("FILE.mct")}, false,
                           "The file to write: .svg, .png or .dot by its ending.", {}};
    CommandArguments a;
    if (const auto done = parseOrExit(spec, args, a))
        return *done;
    QString error;
    MascotDocument document;
    if (!readMascotInput(a.files.first(), document, &error))
        return fail(error);
    const ScenarioMap map = ScenarioMap::fromProject(document.project());

    const QString format = a.output ? a.output->section(u'.', -1).toLower() : QStringLiteral("dot");
    QByteArray bytes;
    if (format == u"dot")
        bytes = map.dot().toUtf8();
    else if (format != u"svg" && format != u"png")
        return fail(QStringLiteral("map: %1 must end in .svg, .png or .dot").arg(*a.output), 2);
    else if (!map.render(format, bytes, &error))
        return fail(QStringLiteral("map: ") + error);
    // "-o -" and no -o both print the map.
    const bool written = a.output ? writeOutput(*a.output, bytes, &error) : writeStandardOutput(bytes, &error);
    return written ? 0 : fail(QStringLiteral("map: ") + error);
}
