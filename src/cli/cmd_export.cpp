#include "clifiles.h"
#include "commands.h"

#include "project/mascotjson.h"
#include "project/mascotproject.h"

#include <cstdio>

int runExport(const QStringList &args)
{
    FileArguments a;
    QString error;
    if (!parseFileArguments(args, 1, false, a, error))
        return fail(QStringLiteral("export: ") + error, 2);
    MascotProject project;
    if (!readMascotInput(a.files.first(), project, error))
        return fail(error);
    const QByteArray json = MascotJson::toText(project);
    if (a.output)
        return writeOutput(*a.output, json, error) ? 0 : fail(error);
    if (std::fwrite(json.constData(), 1, size_t(json.size()), stdout) != size_t(json.size()) || std::fflush(stdout) != 0)
        return fail(QStringLiteral("cannot write to the standard output"));
    return 0;
}
