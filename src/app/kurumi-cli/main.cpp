/*
 * Passes the first argument to the matching function in a fixed command table; that function gets
 * the remaining arguments and its return value becomes the exit code. Help and version go through
 * writeStandardOutput, and fail() prefixes and prints errors on stderr.
 */
#include "cli/clifiles.h"
#include "cli/commands.h"

#include "common/batchmemory.h"
#include "common/version.h"

#include <QCoreApplication>
#include <QTextStream>

namespace {

// name must match the first argument exactly; usage is that command's line in the help text.
struct Command
{
    const char *name;
    const char *usage;
    int (*run)(const QStringList &);
};

// The help text lists the commands in this order, and a new command needs only an entry here.
const Command commands[] = {
    {"sample", "sample -o FILE.mct                         write the built-in sample mascot", runSample},
    {"export", "export FILE.mct [-o FILE.json]             the mascot as JSON", runExport},
    {"import", "import FILE.json -o FILE.mct               a mascot from JSON", runImport},
    {"generate", "generate FILE.mct [-o DIR] [--name BASE]   write the page and its files into DIR", runGenerate},
    {"check", "check FILE.mct [--json]                    find what would break before publishing", runCheck},
    {"map", "map FILE.mct [-o map.svg|map.png|map.dot]  the scenario map with the check's findings", runMap},
    {"publish", "publish FILE.mct URL [--dry-run]           build the page and send what changed to ftp://, ftps:// or sftp://",
     runPublish},
};

QString helpText()
{
    QString text = QStringLiteral("Usage: kurumi-cli COMMAND [ARGS]\n\nHeadless tools for Kurumi mascot files.\n\n"
                                  "Commands:\n");
    for (const Command &c : commands)
        text += QLatin1String("  ") + QLatin1String(c.usage) + u'\n';
    text += QLatin1String("\n  -o -         writes to stdout where a command writes a file (not a folder)\n"
                          "  --help       this text (COMMAND --help: the command's own)\n"
                          "  --version    the version\n");
    return text;
}

// What the program prints on its own; lost output is a failure.
int print(const QString &text, int code)
{
    QString error;
    // If standard output cannot be written, the exit code becomes fail's instead of code.
    return writeStandardOutput(text.toUtf8(), &error) ? code : fail(error);
}

} // namespace

int fail(const QString &message, int code)
{
    QTextStream(stderr) << "kurumi-cli: " << message << '\n';
    return code;
}

int main(int argc, char *argv[])
{
    useBatchMemory();
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kurumi-cli"));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(versionTag()).section(u'=', 1));
    QStringList args = app.arguments().mid(1);
    // No arguments prints help and exits with 2; an explicit --help exits with 0.
    if (args.isEmpty() || args.first() == u"--help" || args.first() == u"-h")
        return print(helpText(), args.isEmpty() ? 2 : 0);
    if (args.first() == u"--version")
        return print(QStringLiteral("kurumi-cli %1\n").arg(QCoreApplication::applicationVersion()), 0);
    // The command name is removed, so for "publish a.mct URL" the command's function receives
    // {"a.mct", URL}.
    const QString name = args.takeFirst();
    for (const Command &c : commands) {
        if (name == QLatin1String(c.name))
            return c.run(args);
    }
    // An unknown command exits with 2, the same code as a missing one.
    return fail(QStringLiteral("unknown command \"%1\" (see --help)").arg(name), 2);
}
