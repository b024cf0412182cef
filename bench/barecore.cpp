// A bare QtCore program that prints its version: the yardstick for the
// start of a kurumi-cli command (wholeprocess.py, case "start").
#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationVersion(QStringLiteral("1.0"));
    QTextStream(stdout) << "barecore " << QCoreApplication::applicationVersion() << '\n';
    return 0;
}
