#include "clifiles.h"
#include "commands.h"

#include "project/mascotdocument.h"
#include "project/mascotjson.h"

int runExport(const QStringList &args)
{
    const CommandSpec spec{"export", "Writes every field of a mascot file as JSON (stdout without -o or with -o -).",
                           {QStringLiteral("FILE.mct")}, false, "The JSON file to write (- for stdout).", {}};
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
    return writeOutput(a.output.value_or(StandardOutput), json, error) ? 0 : fail(QStringLiteral("export: ") + error);
}
