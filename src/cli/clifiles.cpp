#include "clifiles.h"

#include "project/cp932.h"
#include "project/mascotfile.h"
#include "project/mascotproject.h"
#include "project/textlines.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>

bool parseFileArguments(const QStringList &args, int files, bool outputNeeded, FileArguments &parsed,
                        QString &error)
{
    QStringList rest = args;
    const qsizetype o = rest.indexOf(QStringLiteral("-o"));
    if (o >= 0) {
        if (o + 1 >= rest.size()) {
            error = QStringLiteral("-o needs a file name after it");
            return false;
        }
        parsed.output = rest.at(o + 1);
        rest.remove(o, 2);
    } else if (outputNeeded) {
        error = QStringLiteral("missing -o FILE");
        return false;
    }
    for (const QString &a : rest) {
        if (a.startsWith(u'-') && a.size() > 1) {
            error = QStringLiteral("unknown option \"%1\"").arg(a);
            return false;
        }
    }
    if (rest.size() != files) {
        error = rest.size() < files ? QStringLiteral("missing input file")
                                    : QStringLiteral("unexpected argument \"%1\"").arg(rest.at(files));
        return false;
    }
    parsed.files = rest;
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

bool readMascotInput(const QString &path, MascotProject &project, QString &error)
{
    QByteArray bytes;
    if (!readInput(path, bytes, error))
        return false;
    MascotFileReader().readLines(project, TextLines::split(Cp932::decode(bytes)));
    return true;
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

bool writeMascotOutput(const MascotProject &project, const QString &path, QString &error)
{
    QString why;
    QStringList notKept;
    if (!writeMascotFile(project, path, &why, &notKept)) {
        error = QStringLiteral("cannot write %1: %2").arg(path, why);
        return false;
    }
    QTextStream err(stderr);
    for (const QString &value : notKept)
        err << "kurumi-cli: warning: " << value << '\n';
    return true;
}
