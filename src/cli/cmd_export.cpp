/*
 * Implements export: reads a mascot file and streams its whole project as JSON to the -o file, or
 * to stdout when -o is missing or is "-".
 */
#include "clifiles.h"
#include "commands.h"

#include "project/mascotdocument.h"
#include "project/mascotjson.h"

int runExport(const QStringList &args)
{
    const CommandSpec spec{"export", "Writes every field of a mascot file as JSON (stdout without -o or with -o -).",
                           {QStringLiteral("FILE.mct")}, false, "The JSON file to write (- for stdout).", {}};
    CommandArguments a;
    if (const auto done = parseOrExit(spec, args, a))
        return *done;
    QString error;
    auto kept = std::make_unique<MascotDocument>();
    MascotDocument &document = *kept;
    if (!readMascotInput(a.files.first(), document, &error))
        return fail(error);
    // The JSON is written part by part into the sink, so the whole text is never held at once. The
    // document is handed to keepToTheEnd only after the write, whether or not the write succeeded.
    const auto json = [&document](const SafeFile::PartSink &part) { MascotJson::writeText(document.project(), part); };
    const bool written = writeOutputParts(a.output.value_or(StandardOutput), json, &error);
    keepToTheEnd(std::move(kept));
    return written ? 0 : fail(QStringLiteral("export: ") + error);
}
