// Writes the full project of the benchmarks as a folder a command can be run
// on: FOLDER/full.mct and the pictures it names. The whole-process
// benchmarks (wholeprocess.py) time kurumi-cli on it.
//
//   makefullproject FOLDER [REPLY_LETTERS]
//
// 200 reply letters give the full project (100 scenarios of 30 entries, a
// page of about 2 MB); longer replies grow the page linearly while the file
// still holds every scenario and entry.
#include "fullproject.h"

#include "common/safefile.h"
#include "project/mascotfile.h"
#include "project/mascotproject.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2 || args.size() > 3) {
        std::fprintf(stderr, "usage: makefullproject FOLDER [REPLY_LETTERS]\n");
        return 2;
    }
    const QDir folder(args[1]);
    const int replyLetters = args.size() > 2 ? args[2].toInt() : 200;
    if (!QDir().mkpath(folder.path()) || replyLetters <= 0) {
        std::fprintf(stderr, "makefullproject: cannot use %s\n", qPrintable(args.join(u' ')));
        return 2;
    }

    MascotProject project;
    FullProject::fill(project, 100, 30, replyLetters);
    project.mascotKidouGamen = QStringLiteral("start.jpg");
    project.mascotHaikeiGamen = QStringLiteral("back.jpg");
    project.mascotBgm.clear();

    // Pictures of a size a mascot's pictures have (30 KB), each different.
    QStringList pictures = {project.mascotKidouGamen, project.mascotHaikeiGamen};
    for (int i = 0; i < Slots::Rows; ++i)
        pictures.append(project.mascotImage[i].gazouSyozai);
    for (int n = 0; n < pictures.size(); ++n) {
        QByteArray bytes(30 * 1000, Qt::Uninitialized);
        for (qsizetype i = 0; i < bytes.size(); ++i)
            bytes[i] = char((i * 131 + n * 17) >> 3);
        QString why;
        if (!SafeFile::write(folder.filePath(pictures[n]), bytes, &why)) {
            std::fprintf(stderr, "makefullproject: %s\n", qPrintable(why));
            return 1;
        }
    }
    QString error;
    if (!writeMascotFile(project, folder.filePath(QStringLiteral("full.mct")), &error)) {
        std::fprintf(stderr, "makefullproject: %s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
