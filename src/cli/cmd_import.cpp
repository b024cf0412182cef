/*
 * Implements import: parses a JSON file into a fresh document's project and writes it as a mascot
 * file to the -o target, where "-" means stdout.
 */
#include "clifiles.h"
#include "commands.h"

#include "project/mascotdocument.h"
#include "project/mascotjson.h"

int runImport(const QStringList &args)
{
    const CommandSpec spec{"import", "Makes a mascot file from JSON; unknown keys are refused.",
                           {QStringLiteral("FILE.json")}, true, "The mascot file to write (- for stdout).", {}};
    CommandArguments a;
    if (const auto done = parseOrExit(spec, args, a))
        return *done;
    QString error;
    const QString input = a.files.first();
    auto kept = std::make_unique<MascotDocument>();
    MascotDocument &document = *kept;
    {
        SafeFile::InputBytes json;
        if (!readInput(input, json, &error))
            return fail(error);
        if (!MascotJson::fromText(json.bytes(), document.project(), &error))
            return fail(QStringLiteral("%1: %2").arg(input, error));
    }
    // a.output is always set here, because the spec marks -o as needed and parsing fails without
    // it.
    const bool written = writeMascotOutput(document, *a.output, &error);
    keepToTheEnd(std::move(kept));
    return written ? 0 : fail(QStringLiteral("import: ") + error);
}
