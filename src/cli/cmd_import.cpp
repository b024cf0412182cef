#include "clifiles.h"
#include "commands.h"

#include "project/mascotdocument.h"
#include "project/mascotjson.h"

int runImport(const QStringList &args)
{
    const CommandSpec spec{"import", "Makes a mascot file from JSON; unknown keys are refused.",
                           {QStringLiteral("FILE.json")}, true, "The mascot file to write (- for stdout).", {}};
    CommandArguments a;
    QString error;
    bool help = false;
    if (!parseCommand(spec, args, a, error, help))
        return fail(QStringLiteral("import: ") + error, 2);
    if (help)
        return 0;
    const QString input = a.files.first();
    QByteArray json;
    if (!readInput(input, json, error))
        return fail(error);
    MascotDocument document;
    error = MascotJson::fromText(json, document.project());
    if (!error.isEmpty())
        return fail(QStringLiteral("%1: %2").arg(input, error));
    return writeMascotOutput(document, *a.output, error) ? 0 : fail(QStringLiteral("import: ") + error);
}
