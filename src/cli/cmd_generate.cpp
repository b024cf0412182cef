#include "clifiles.h"
#include "commands.h"

#include "generator/pagebuilder.h"
#include "generator/pagesink.h"
#include "generator/pageexport.h"
#include "generator/requiredfiles.h"
#include "project/mascotproject.h"
#include "project/textlines.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

namespace {

struct GenerateOptions
{
    QString mascotFile;
    QString outFolder = QStringLiteral(".");
    QString baseName = QStringLiteral("mascot");
};

// Returns an error text, empty when the arguments are fine.
QString parseArguments(const QStringList &args, GenerateOptions &options)
{
    for (int i = 0; i < args.size(); ++i) {
        const QString &arg = args[i];
        if (arg == u"-o" || arg == u"--name") {
            if (i + 1 >= args.size())
                return arg == u"-o" ? QStringLiteral("-o needs a folder name after it")
                                    : QStringLiteral("--name needs a name after it");
            (arg == u"-o" ? options.outFolder : options.baseName) = args[++i];
        } else if (arg.startsWith(u'-')) {
            return QStringLiteral("unknown option \"%1\"").arg(arg);
        } else if (options.mascotFile.isEmpty()) {
            options.mascotFile = arg;
        } else {
            return QStringLiteral("unexpected argument \"%1\"").arg(arg);
        }
    }
    if (options.mascotFile.isEmpty())
        return QStringLiteral("missing input file");
    // The page is written as BASE + ".htm" inside DIR and nowhere else.
    const QString pagePath = PageExport::pathInside(options.outFolder, options.baseName + QStringLiteral(".htm"));
    if (options.baseName.isEmpty() || options.baseName.contains(u'/') || options.baseName.contains(u'\\')
        || pagePath.isEmpty())
        return QStringLiteral("the name \"%1\" would put the page outside %2").arg(options.baseName, options.outFolder);
    return QString();
}

} // namespace

int runGenerate(const QStringList &args)
{
    GenerateOptions options;
    if (const QString error = parseArguments(args, options); !error.isEmpty())
        return fail(QStringLiteral("generate: ") + error, 2);

    // As opening a mascot file in the editor: the lists start empty and the
    // sample is never loaded over the file.
    MascotProject project;
    project.clearMascotLists();
    QString error;
    if (!readMascotInput(options.mascotFile, project, error))
        return fail(error);
    project.defaultsLoaded = true;

    const QString out = QDir(options.outFolder).absolutePath();
    if (!QDir().mkpath(out))
        return fail(QStringLiteral("generate: cannot make the folder %1").arg(out));

    PlainPageSink host;
    host.baseName = options.baseName;
    PageBuilder run(project, host, PageFolders {out, QDir::current().filePath(QStringLiteral("AddProgram.txt"))});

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
