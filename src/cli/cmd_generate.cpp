#include "clifiles.h"
#include "commands.h"

#include "generator/pagebuilder.h"
#include "generator/pagesink.h"
#include "generator/pageexport.h"
#include "generator/requiredfiles.h"
#include "project/mascotdocument.h"
#include "project/mascotproject.h"
#include "project/textlines.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

namespace {

// The page is written as BASE + ".htm" inside DIR and nowhere else.
QString checkPageName(const QString &outFolder, const QString &baseName)
{
    const QString pagePath = PageExport::pathInside(outFolder, baseName + QStringLiteral(".htm"));
    if (baseName.isEmpty() || baseName.contains(u'/') || baseName.contains(u'\\') || pagePath.isEmpty())
        return QStringLiteral("the name \"%1\" would put the page outside %2").arg(baseName, outFolder);
    return QString();
}

} // namespace

int runGenerate(const QStringList &args)
{
    const QCommandLineOption nameOption(QStringLiteral("name"), QStringLiteral("Names the page BASE.htm."),
                                        QStringLiteral("BASE"), QStringLiteral("mascot"));
    const QCommandLineOption startOption(QStringLiteral("start-scenario"),
                                         QStringLiteral("A test page: no greetings, the menu of scenario N first."),
                                         QStringLiteral("N"));
    const CommandSpec spec{"generate", "Writes the page and the pictures and sounds it needs into one folder.",
                           {QStringLiteral("FILE.mct")}, false, "The folder to fill (the current folder without -o).",
                           {nameOption, startOption}};
    CommandArguments a;
    QString error;
    bool help = false;
    if (!parseCommand(spec, args, a, error, help))
        return fail(QStringLiteral("generate: ") + error, 2);
    if (help)
        return 0;
    struct
    {
        QString mascotFile;
        QString outFolder;
        QString baseName;
    } const options{a.files.first(), a.output.value_or(QStringLiteral(".")), a.parser.value(nameOption)};
    if (const QString bad = checkPageName(options.outFolder, options.baseName); !bad.isEmpty())
        return fail(QStringLiteral("generate: ") + bad, 2);
    std::optional<int> startScenario;
    if (a.parser.isSet(startOption)) {
        bool ok = false;
        startScenario = a.parser.value(startOption).toInt(&ok);
        if (!ok || *startScenario < 0 || *startScenario >= Slots::Scenarios)
            return fail(QStringLiteral("generate: --start-scenario takes a scenario number from 0 to %1")
                            .arg(Slots::Scenarios - 1), 2);
    }

    // As opening a mascot file in the editor: the lists start empty and the
    // sample is never loaded over the file.
    MascotDocument document;
    if (!readMascotInput(options.mascotFile, document, error))
        return fail(error);
    const MascotProject &project = document.project();

    const QString out = QDir(options.outFolder).absolutePath();
    if (!QDir().mkpath(out))
        return fail(QStringLiteral("generate: cannot make the folder %1").arg(out));

    PlainPageSink host;
    host.baseName = options.baseName;
    PageBuilder run(project, host, PageFolders {out, QDir::current().filePath(QStringLiteral("AddProgram.txt"))});
    run.startScenario = startScenario;

    // The pictures and sounds go beside the page before the run measures them.
    collectRequiredFiles(run);
    const RequiredFileList &list = run.requiredFiles();
    QStringList assets;
    for (int i = 1; i < list.count; ++i)
        assets.append(list.names[i]);
    const QStringList searched = {QFileInfo(options.mascotFile).absolutePath(), QCoreApplication::applicationDirPath()};
    const PageExport::CopyResult copied = PageExport::copyRequiredFiles(assets, searched, out);
    for (const QString &name : copied.refused)
        fail(QStringLiteral("warning: \"%1\" points outside %2; not copied").arg(name, out));

    run.build();
    const QString pagePath = QDir(out).filePath(options.baseName + QStringLiteral(".htm"));
    if (!TextLines::writeText(pagePath, host.source, &error))
        return fail(QStringLiteral("generate: ") + error);

    // Measured again with the finished page.
    collectRequiredFiles(run);
    QTextStream stdOut(stdout);
    stdOut << "wrote " << QDir::toNativeSeparators(pagePath) << "\nrequired files:\n";
    for (int i = 0; i < list.count; ++i) {
        const QString &name = list.names[i];
        stdOut << "  " << name << "  " << list.sizes[i] << "KB";
        if (copied.missing.contains(name) || copied.refused.contains(name))
            stdOut << "  (missing)";
        stdOut << '\n';
    }
    stdOut << "total: " << list.totalKB << "KB\n";
    const int missing = int(copied.missing.size() + copied.refused.size());
    if (missing > 0)
        stdOut << missing << " required file(s) missing\n";
    return 0;
}
