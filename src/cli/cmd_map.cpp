#include "clifiles.h"
#include "commands.h"

#include "map/scenariomap.h"
#include "project/mascotdocument.h"

#include <cstdio>

int runMap(const QStringList &args)
{
    const CommandSpec spec{"map", "Draws the scenario map with the check's findings (DOT on stdout without -o).",
                           {QStringLiteral("FILE.mct")}, false,
                           "The file to write: .svg, .png or .dot by its ending.", {}};
    CommandArguments a;
    QString error;
    bool help = false;
    if (!parseCommand(spec, args, a, error, help))
        return fail(QStringLiteral("map: ") + error, 2);
    if (help)
        return 0;
    MascotDocument document;
    if (!readMascotInput(a.files.first(), document, error))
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
    if (a.output)
        return writeOutput(*a.output, bytes, error) ? 0 : fail(error);
    if (std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout) != size_t(bytes.size()) || std::fflush(stdout) != 0)
        return fail(QStringLiteral("cannot write to the standard output"));
    return 0;
}
