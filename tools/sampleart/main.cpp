// Writes the pictures and the tune of the built-in sample mascot into a
// folder: kurumi-sampleart assets/sample

#include "mascotdrawing.h"
#include "tune.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    if (app.arguments().size() != 2) {
        err << "usage: kurumi-sampleart FOLDER\n";
        return 2;
    }
    const QDir folder(app.arguments().at(1));
    if (!folder.exists() && !QDir().mkpath(folder.path())) {
        err << "cannot make " << folder.path() << '\n';
        return 1;
    }

    const struct
    {
        const char *file;
        Expression expression;
    } faces[] = {
        {"mascot_fudan.jpg", Expression::Calm},
        {"mascot_warau.jpg", Expression::Laughing},
        {"mascot_gokigennaname.jpg", Expression::Sulky},
        {"mascot_hoyoyo.jpg", Expression::Dazed},
    };
    bool ok = true;
    for (const auto &f : faces)
        ok &= drawMascot(f.expression).save(folder.filePath(QLatin1String(f.file)), "JPG", 92);
    ok &= drawBackgroundTile().save(folder.filePath(QStringLiteral("Pipora.jpg")), "JPG", 92);

    QFile tune(folder.filePath(QStringLiteral("orange.mid")));
    const QByteArray midi = sampleTune();
    ok &= tune.open(QIODevice::WriteOnly) && tune.write(midi) == midi.size();
    if (!ok) {
        err << "cannot write the files into " << folder.path() << '\n';
        return 1;
    }
    return 0;
}
