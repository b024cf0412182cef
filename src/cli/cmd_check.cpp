#include "commands.h"

#include "project/mascotcheck.h"
#include "project/mascotfile.h"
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
    return QStringLiteral("%1 %2%3").arg(n).arg(QLatin1String(noun)).arg(n == 1 ? "" : "s");
}

void printText(const QList<CheckFinding> &errors, const QList<CheckFinding> &warnings)
{
    QTextStream out(stdout);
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
}

void printJson(const QList<CheckFinding> &errors, const QList<CheckFinding> &warnings)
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
    QTextStream(stdout) << QJsonDocument(report).toJson(QJsonDocument::Indented);
}

} // namespace

int runCheck(const QStringList &args)
{
    const bool json = args.contains(QStringLiteral("--json"));
    QStringList files = args;
    files.removeAll(QStringLiteral("--json"));
    if (files.size() != 1 || files.first().startsWith(QLatin1Char('-')))
        return fail(QStringLiteral("usage: check FILE.mct [--json]"), 2);
    const QString path = files.first();

    // Read as the editor opens a mascot file.
    MascotProject project;
    project.clearMascotLists();
    project.defaultsLoaded = true;
    QString error;
    if (!MascotFileReader().readMascotFile(project, path, &error))
        return fail(QStringLiteral("check: %1").arg(error), 2);

    const CheckFolders folders{QFileInfo(path).absolutePath(), QCoreApplication::applicationDirPath()};
    QList<CheckFinding> errors;
    QList<CheckFinding> warnings;
    for (const CheckFinding &f : checkMascot(project, folders))
        (f.severity == CheckFinding::Severity::Error ? errors : warnings).append(f);

    if (json)
        printJson(errors, warnings);
    else
        printText(errors, warnings);
    return errors.isEmpty() ? 0 : 1;
}
