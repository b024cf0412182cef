#include "clifiles.h"
#include "commands.h"

#include "project/mascotdocument.h"

int runSample(const QStringList &args)
{
    const CommandSpec spec{"sample", "Writes the built-in sample mascot.", {}, true, "The mascot file to write (- for stdout).", {}};
    CommandArguments a;
    QString error;
    bool help = false;
    if (!parseCommand(spec, args, a, error, help))
        return fail(QStringLiteral("sample: ") + error, 2);
    if (help)
        return 0;
    MascotDocument document;
    document.loadSample();
    return writeMascotOutput(document, *a.output, error) ? 0 : fail(QStringLiteral("sample: ") + error);
}
