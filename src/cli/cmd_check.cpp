/*
 * Implements the check command. It reads one mascot file as the editor opens it, runs checkMascot
 * against the file's folder and the application folder, splits the findings by severity and prints
 * them as text or, with --json, as indented JSON. The exit code is 0 with no errors, 1 with errors
 * (warnings alone do not count), and 2 when the call, the read or the report write fails.
 */
#include "clifiles.h"
#include "commands.h"

#include "generator/mascotcheck.h"
#include "project/mascotdocument.h"
#include "project/mascotproject.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

namespace {

QString counted(qsizetype n, const char *noun)
{
    // counted(1, "error") gives "1 error"; counts of 0 or 2 add an s, as in "0 errors" or "2
    // errors".
    return QStringLiteral("%1 %2%3").arg(n).arg(QLatin1String(noun)).arg(n == 1 ? "" : "s");
}

// Each non-empty group gets its title line and one "place: message" line per finding. The totals
// line always appears, so a clean file reads "0 errors, 0 warnings".
QString reportText(const QList<CheckFinding> &errors, const QList<CheckFinding> &warnings)
{
    QString text;
    QTextStream out(&text);
    const std::pair<const char *, const QList<CheckFinding> *> groups[] = {
        {"Errors:", &errors}, {"Warnings:", &warnings}};
    for (const auto &[title, findings] : groups) {
        if (findings->isEmpty())
            continue;
        out << title << '\n';
        for (const CheckFinding &f : *findings)
            out << f.place << ": " << f.message << '\n';
    }
    out << counted(errors.size(), "error") << ", " << counted(warnings.size(), "warning") << '\n';
    // QTextStream buffers its output, so the flush is what puts the last lines into text before it
    // is returned.
    out.flush();
    return text;
}

// Both arrays are always present, empty when nothing was found, and the two counts repeat their
// lengths.
QByteArray reportJson(const QList<CheckFinding> &errors, const QList<CheckFinding> &warnings)
{
    auto array = [](const QList<CheckFinding> &findings) {
        QJsonArray a;
        for (const CheckFinding &f : findings)
            a.append(QJsonObject{{QStringLiteral("place"), f.place}, {QStringLiteral("message"), f.message}});
        return a;
    };
    const QJsonObject report{
        {QStringLiteral("errors"), array(errors)},
        {QStringLiteral("warnings"), array(warnings)},
        {QStringLiteral("errorCount"), errors.size()},
        {QStringLiteral("warningCount"), warnings.size()},
    };
    return QJsonDocument(report).toJson(QJsonDocument::Indented);
}

} // namespace

int runCheck(const QStringList &args)
{
    const QCommandLineOption jsonOption(QStringLiteral("json"), QStringLiteral("Prints the findings as JSON."));
    const CommandSpec spec{"check", "Lists what would break or vanish once the page is online.",
                           {QStringLiteral("FILE.mct")}, false, nullptr, {jsonOption}};
    CommandArguments a;
    QString error;
    bool help = false;
    if (!parseCommand(spec, args, a, error, help))
        return fail(QStringLiteral("check: ") + error, 2);
    if (help)
        return 0;
    const bool json = a.parser.isSet(jsonOption);
    const QString path = a.files.first();

    // Read as the editor opens a mascot file.
    MascotDocument document;
    if (!readMascotInput(path, document, error))
        return fail(error, 2);
    const MascotProject &project = document.project();

    // absolutePath makes a bare name such as "x.mct" resolve to the current folder instead of an
    // empty path.
    const CheckFolders folders{QFileInfo(path).absolutePath(), QCoreApplication::applicationDirPath()};
    QList<CheckFinding> errors;
    QList<CheckFinding> warnings;
    // Any severity other than Error lands among the warnings.
    for (const CheckFinding &f : checkMascot(project, folders))
        (f.severity == CheckFinding::Severity::Error ? errors : warnings).append(f);

    // A report that cannot be written is a failed check, whatever it found.
    if (!writeStandardOutput(json ? reportJson(errors, warnings) : reportText(errors, warnings).toUtf8(), error))
        return fail(QStringLiteral("check: ") + error, 2);
    return errors.isEmpty() ? 0 : 1;
}
