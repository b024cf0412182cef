#include "clifiles.h"
#include "commands.h"

#include "project/mascotdocument.h"

int runSample(const QStringList &args)
{
    const CommandSpec spec{"sample", "Writes the built-in sample mascot.", {}, true, "The mascot file to write (- for stdout).", {}};
    CommandArguments a;
    if (const auto done = parseOrExit(spec, args, a))
        return *done;
    QString error;
    MascotDocument document;
    document.loadSample();
    return writeMascotOutput(document, *a.output, &error) ? 0 : fail(QStringLiteral("sample: ") + error);
}
