#include "clifiles.h"
#include "commands.h"

#include "project/mascotproject.h"
#include "project/sampleproject.h"

int runSample(const QStringList &args)
{
    FileArguments a;
    QString error;
    if (!parseFileArguments(args, 0, true, a, error))
        return fail(QStringLiteral("sample: ") + error, 2);
    MascotProject project;
    loadSampleProject(project);
    return writeMascotOutput(project, *a.output, error) ? 0 : fail(error);
}
