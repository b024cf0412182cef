#include "clifiles.h"
#include "commands.h"
#include "generatepage.h"
#include "watch.h"

#include "common/safefile.h"
#include "generator/pagebuilder.h"
#include "generator/pagesink.h"
#include "generator/mascotcheck.h"
#include "generator/pagefolder.h"
#include "generator/requiredfiles.h"
#include "project/mascotdocument.h"
#include "project/filemessages.h"
#include "project/mascotproject.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

#include <algorithm>

namespace {

// The page is written as BASE + ".htm" inside DIR and nowhere else.
QString checkPageName(const QString &outFolder, const QString &baseName)
{
    const QString pagePath = PageExport::pathInside(outFolder, baseName + QStringLiteral(".htm"));
    if (baseName.isEmpty() || baseName.contains(u'/') || baseName.contains(u'\\') || pagePath.isEmpty())
        return QStringLiteral("the name \"%1\" would put the page outside %2").arg(baseName, outFolder);
    return QString();
}

// What generate prints: the page, every required file with its size and
// what became of it.
QString listing(const QString &pagePath, const RequiredFileList &list, const PageExport::CopyResult &copied)
{
    QString text;
    QTextStream out(&text);
    out << "wrote " << QDir::toNativeSeparators(pagePath) << "\nrequired files:\n";
    const auto lost = [&](const QString &name) {
        return copied.missing.contains(name) || copied.refused.contains(name) || copied.linkedOutside.contains(name);
    };
    const auto notCopied = [&](const QString &name) {
        return std::any_of(copied.failed.begin(), copied.failed.end(),
                           [&](const PageExport::CopyResult::Failure &f) { return f.name == name; });
    };
    for (int i = 0; i < list.count; ++i) {
        const QString &name = list.names[i];
        out << "  " << name << "  " << list.sizes[i] << "KB";
        if (lost(name))
            out << "  (missing)";
        else if (notCopied(name))
            out << "  (not copied)";
        out << '\n';
    }
    out << "total: " << list.totalKB << "KB\n";
    const int missing = int(copied.missing.size() + copied.refused.size() + copied.linkedOutside.size());
    if (missing > 0)
        out << missing << " required file(s) missing\n";
    out.flush();
    return text;
}

} // namespace

// One build: the page and its files into the folder; `result` receives
// what the command prints, the files it was made from and, when the options
// ask for it, the number of check findings (the check costs about as much as
// the build, so only the watch, which prints the number, asks for it).
int generateOnce(const GenerateOptions &options, GenerateResult &result)
{
    QStringList &inputs = result.inputs;
    const QString userFunctions = QDir::current().filePath(QStringLiteral("AddProgram.txt"));
    const QString mascotFolder = QFileInfo(options.mascotFile).absolutePath();
    inputs = QStringList{options.mascotFile, userFunctions};
    // As opening a mascot file in the editor: the lists start empty and the
    // sample is never loaded over the file.
    result.document = std::make_unique<MascotDocument>();
    MascotDocument &document = *result.document;
    QString error;
    if (!readMascotInput(options.mascotFile, document, &error))
        return fail(error);
    const MascotProject &project = document.project();
    for (const QString &name : requiredFileNames(project))
        inputs.append(QDir(mascotFolder).filePath(name));

    const QString out = QDir(options.outFolder).absolutePath();
    if (!QDir().mkpath(out)) {
        const QString why = SafeFile::lastSystemReason();
        const QString reason = QFileInfo::exists(out) ? QStringLiteral("it is not a folder") : why;
        return fail(QStringLiteral("generate: cannot make the folder %1: %2").arg(out, reason));
    }

    PageFileSink host;
    host.baseName = options.baseName;
    PageBuilder run(project, host, PageFolders {out, userFunctions});
    run.startScenario = options.startScenario;

    // The pictures and sounds go beside the page before the run measures
    // them: from beside the mascot file, else as the folder holds them
    // already (left alone), else from the application folder. Each copy
    // replaces an older one only once it is complete.
    const QStringList searched = {mascotFolder, out, QCoreApplication::applicationDirPath()};
    PageExport::FolderPage page;
    const bool written = PageExport::writePageFolder(project, run, host, searched, out, page, &error);
    const PageExport::CopyResult &copied = page.copied;
    for (const QString &name : copied.refused)
        fail(QStringLiteral("warning: \"%1\" points outside %2; not copied").arg(name, out));
    for (const QString &name : copied.linkedOutside)
        fail(QStringLiteral("warning: \"%1\" is a link that leads out of its folder; not copied").arg(name));
    for (const PageExport::CopyResult::Failure &f : copied.failed)
        fail(QStringLiteral("generate: cannot copy \"%1\" into %2: %3").arg(f.name, out, f.reason));
    for (const QString &problem : run.problems)
        fail(QStringLiteral("warning: ") + problem);
    if (!written)
        return fail(QStringLiteral("generate: ") + error);
    const QString &pagePath = page.pagePath;

    // Measured again with the finished page, whose size is known now.
    collectRequiredFiles(run, page.bytes);
    result.listed = listing(pagePath, run.requiredFiles(), copied);
    result.missing = int(copied.missing.size() + copied.refused.size() + copied.linkedOutside.size());
    if (options.countFindings)
        result.findings = int(checkMascot(project, CheckFolders {mascotFolder, QCoreApplication::applicationDirPath()}).size());
    return copied.failed.isEmpty() ? 0 : 1;
}

int runGenerate(const QStringList &args)
{
    const QCommandLineOption nameOption(QStringLiteral("name"), QStringLiteral("Names the page BASE.htm."),
                                        QStringLiteral("BASE"), QStringLiteral("mascot"));
    const QCommandLineOption watchOption(
        QStringLiteral("watch"),
        QStringLiteral("Builds again whenever the mascot file, AddProgram.txt or a required file changes."));
    const QCommandLineOption startOption(QStringLiteral("start-scenario"),
                                         QStringLiteral("A test page: no greetings, the menu of scenario N first."),
                                         QStringLiteral("N"));
    const CommandSpec spec{"generate", "Writes the page and the pictures and sounds it needs into one folder.",
                           {QStringLiteral("FILE.mct")}, false, "The folder to fill (the current folder without -o).",
                           {nameOption, watchOption, startOption}};
    CommandArguments a;
    if (const auto done = parseOrExit(spec, args, a))
        return *done;
    // A page with its pictures is a folder, which stdout cannot be; a folder
    // really named "-" is still reachable as "./-".
    if (a.output == StandardOutput)
        return fail(QStringLiteral("generate: -o names the folder to fill; \"-\" (stdout) cannot hold a page and its "
                                   "files (write ./- for a folder named \"-\")"),
                    2);
    QString error;
    GenerateOptions options{a.files.first(), a.output.value_or(QStringLiteral(".")), a.parser.value(nameOption), {}};
    if (const QString bad = checkPageName(options.outFolder, options.baseName); !bad.isEmpty())
        return fail(QStringLiteral("generate: ") + bad, 2);
    if (a.parser.isSet(startOption)) {
        bool ok = false;
        options.startScenario = a.parser.value(startOption).toInt(&ok);
        if (!ok || *options.startScenario < 0 || *options.startScenario >= Slots::Scenarios)
            return fail(QStringLiteral("generate: --start-scenario takes a scenario number from 0 to %1")
                            .arg(Slots::Scenarios - 1), 2);
    }

    if (a.parser.isSet(watchOption)) {
        options.countFindings = true;
        return watchGenerate([&options](int &findings, QStringList &inputs) {
            GenerateResult result;
            const int code = generateOnce(options, result);
            findings = result.findings;
            inputs = result.inputs;
            return code;
        });
    }

    GenerateResult result;
    const int code = generateOnce(options, result);
    keepToTheEnd(std::move(result.document));
    if (code != 0 && result.listed.isEmpty())
        return code;
    if (!writeStandardOutput(result.listed.toUtf8(), &error))
        return fail(QStringLiteral("generate: ") + error);
    return code;
}
