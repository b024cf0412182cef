#include "clifiles.h"
#include "commands.h"

#include "project/mascotdocument.h"
#include "project/mascotjson.h"

#include <cstdio>

int runExport(const QStringList &args)
{
    const CommandSpec spec{"export", "Writes every field of a mascot file as JSON (stdout without -o).",
                           {QStringLiteral("FILE.mct")}, false, "The JSON file to write.", {}};
    CommandArguments a;
    QString error;
    bool help = false;
    if (!parseCommand(spec, args, a, error, help))
        return fail(QStringLiteral("export: ") + error, 2);
    if (help)
        return 0;
    MascotDocument document;
    if (!readMascotInput(a.files.first(), document, error))
        return fail(error);
    const QByteArray json = MascotJson::toText(document.project());
    if (a.output)
        return writeOutput(*a.output, json, error) ? 0 : fail(error);
    if (std::fwrite(json.constData(), 1, size_t(json.size()), stdout) != size_t(json.size()) || std::fflush(stdout) != 0)
        return fail(QStringLiteral("cannot write to the standard output"));
    return 0;
}
