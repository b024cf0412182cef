#include "clifiles.h"

#include "project/cp932.h"
#include "project/mascotdocument.h"
#include "project/mascotfile.h"
#include "project/mascotproject.h"
#include "project/textlines.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>

#include <cstdio>

bool parseCommand(const CommandSpec &spec, const QStringList &args, CommandArguments &parsed, QString &error,
                  bool &helpShown)
{
    helpShown = false;
    QCommandLineParser &parser = parsed.parser;
    parser.setApplicationDescription(QString::fromUtf8(spec.description));
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Shows this help."));
    parser.addOption(help);
    const QCommandLineOption output(QStringLiteral("o"),
                                    QString::fromUtf8(spec.outputName ? spec.outputName : ""),
                                    QStringLiteral("FILE"));
    if (spec.outputName)
        parser.addOption(output);
    for (const QCommandLineOption &option : spec.options)
        parser.addOption(option);
    for (const QString &input : spec.inputs)
        parser.addPositionalArgument(input, QStringLiteral("input file"));

    QStringList argv = args;
    argv.prepend(QLatin1String(spec.name));
    if (!parser.parse(argv)) {
        if (!parser.unknownOptionNames().isEmpty()) {
            const QString name = parser.unknownOptionNames().first();
            error = QStringLiteral("unknown option \"%1%2\"").arg(name.size() == 1 ? "-" : "--", name);
        } else if (args.endsWith(QStringLiteral("-o"))) {
            error = QStringLiteral("-o needs a file name after it");
        } else {
            error = parser.errorText();
        }
        return false;
    }
    if (parser.isSet(help)) {
        helpShown = true;
        // The generated usage line names the program file; it should name
        // the command as the author types it.
        QString text = parser.helpText();
        const qsizetype end = text.indexOf(QLatin1String(" [options]"));
        if (text.startsWith(QLatin1String("Usage: ")) && end > 0)
            text.replace(7, end - 7, QStringLiteral("kurumi-cli ") + QLatin1String(spec.name));
        std::fputs(qPrintable(text), stdout);
        return true;
    }
    if (spec.outputName && parser.isSet(output))
        parsed.output = parser.value(output);
    else if (spec.outputNeeded) {
        error = QStringLiteral("missing -o FILE");
        return false;
    }
    parsed.files = parser.positionalArguments();
    const qsizetype wanted = spec.inputs.size();
    if (parsed.files.size() != wanted) {
        error = parsed.files.size() < wanted ? QStringLiteral("missing input file")
                                             : QStringLiteral("unexpected argument \"%1\"").arg(parsed.files.at(wanted));
        return false;
    }
    return true;
}

bool readInput(const QString &path, QByteArray &bytes, QString &error)
{
    const QFileInfo info(path);
    if (!info.exists()) {
        error = QStringLiteral("no such file: %1").arg(path);
        return false;
    }
    QFile file(path);
    if (info.isDir() || !file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("cannot read %1: %2").arg(path, info.isDir() ? QStringLiteral("it is a folder") : file.errorString());
        return false;
    }
    bytes = file.readAll();
    return true;
}

bool readMascotInput(const QString &path, MascotDocument &document, QString &error)
{
    QByteArray bytes;
    if (!readInput(path, bytes, error))
        return false;
    return document.openLines(TextLines::split(Cp932::decode(bytes)), path, &error);
}

bool writeOutput(const QString &path, const QByteArray &bytes, QString &error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        error = QStringLiteral("cannot write %1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

bool writeMascotOutput(MascotDocument &document, const QString &path, QString &error)
{
    QStringList notKept;
    if (!document.save(path, &error, &notKept))
        return false;
    QTextStream err(stderr);
    for (const QString &value : notKept)
        err << "kurumi-cli: warning: " << value << '\n';
    return true;
}
