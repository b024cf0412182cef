// Writes the pictures and the tune of the built-in sample mascot into a
// folder: kurumi-sampleart assets/sample
// With --icon, the program's icon instead: kurumi-sampleart --icon assets/icon
// With --placeholder, the blank mascot's picture: kurumi-sampleart --placeholder assets/blank

#include "appicon.h"
#include "mascotdrawing.h"
#include "placeholder.h"
#include "tune.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    // Without a display the default platform plugin can fail to start; choosing offscreen when the
    // variable is unset lets the tool paint on a headless machine, while a value the caller set is
    // kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    QStringList args = app.arguments().mid(1);
    // removeAll drops every copy of a flag, so repeating one is harmless, and what remains must be
    // exactly one folder.
    const bool icon = args.removeAll(QStringLiteral("--icon")) > 0;
    const bool placeholder = args.removeAll(QStringLiteral("--placeholder")) > 0;
    if (args.size() != 1 || (icon && placeholder)) {
        err << "usage: kurumi-sampleart [--icon | --placeholder] FOLDER\n";
        // Status 2 marks a usage error; each folder or write failure below returns 1.
        return 2;
    }
    const QDir folder(args.first());
    if (!folder.exists() && !QDir().mkpath(folder.path())) {
        err << "cannot make " << folder.path() << '\n';
        return 1;
    }
    if (icon) {
        bool ok = true;
        // The &= form still runs each save after a failure, so every size is attempted and one
        // message reports the lot.
        for (int size : {16, 32, 48, 64, 128, 256})
            ok &= appIcon(size).save(folder.filePath(QStringLiteral("kurumi-%1.png").arg(size)));
        QFile svg(folder.filePath(QStringLiteral("kurumi.svg")));
        const QByteArray text = appIconSvg();
        // Comparing the byte count catches a short write; if open fails, && skips the write.
        ok &= svg.open(QIODevice::WriteOnly) && svg.write(text) == text.size();
        if (!ok)
            err << "cannot write the icon into " << folder.path() << '\n';
        return ok ? 0 : 1;
    }
    if (placeholder) {
        // Quality 0 asks Qt for the smallest PNG; the format stays lossless.
        if (drawPlaceholder().save(folder.filePath(QStringLiteral("kurumi_placeholder.png")), "PNG", 0))
            return 0;
        err << "cannot write the placeholder into " << folder.path() << '\n';
        return 1;
    }

    // Each entry pairs an output file with the expression painted into it.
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
