#include "clifiles.h"
#include "commands.h"

#include "project/mascotjson.h"
#include "project/mascotproject.h"

int runImport(const QStringList &args)
{
    FileArguments a;
    QString error;
    if (!parseFileArguments(args, 1, true, a, error))
        return fail(QStringLiteral("import: ") + error, 2);
    const QString input = a.files.first();
    QByteArray json;
    if (!readInput(input, json, error))
        return fail(error);
    MascotProject project;
    error = MascotJson::fromText(json, project);
    if (!error.isEmpty())
        return fail(QStringLiteral("%1: %2").arg(input, error));
    return writeMascotOutput(project, *a.output, error) ? 0 : fail(error);
}
