/*
 * Names the program and its version, lets the parser answer --help and --version itself, and
 * otherwise prints the help text and exits with 0.
 */
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("kurumi-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(KURUMI_VERSION));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Headless tools for Kurumi mascot files."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.process(app);
    QTextStream(stdout) << parser.helpText();
    return 0;
}
