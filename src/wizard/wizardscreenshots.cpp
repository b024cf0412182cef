/*
 * Saves pictures of the setting windows and of the scenario map for a person to look at. The chain
 * opens each window by name, then it is grabbed after pending events are handled and closed again.
 * The scenario map is grabbed a second time under darkPalette(), and its own palette is put back
 * before it closes.
 */
#include "wizardscreenshots.h"

#include "settingchain.h"

#include <QApplication>
#include <QPalette>
#include <QDir>
#include <QPixmap>
#include <QWidget>

QPalette darkPalette()
{
    // Only the roles set below change; every other role keeps the default palette's colour.
    QPalette p;
    p.setColor(QPalette::Window, QColor(0x2b, 0x2b, 0x2b));
    p.setColor(QPalette::WindowText, QColor(0xe0, 0xe0, 0xe0));
    p.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    p.setColor(QPalette::AlternateBase, QColor(0x2b, 0x2b, 0x2b));
    p.setColor(QPalette::Text, QColor(0xe0, 0xe0, 0xe0));
    p.setColor(QPalette::Button, QColor(0x3a, 0x3a, 0x3a));
    p.setColor(QPalette::ButtonText, QColor(0xe0, 0xe0, 0xe0));
    p.setColor(QPalette::Highlight, QColor(0x3d, 0x6e, 0xb4));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Mid, QColor(0x55, 0x55, 0x55));
    return p;
}

void takeWizardScreenshots(SettingChain &chain, const QString &folder)
{
    QDir().mkpath(folder);
    auto save = [&folder](QWidget *window, const QString &name) {
        QApplication::processEvents();
        const QPixmap picture = window->grab();
        const qreal scale = picture.devicePixelRatio();
        const QString suffix = qFuzzyCompare(scale, 1.0) ? QString() : QStringLiteral("@%1x").arg(scale);
        picture.save(QDir(folder).filePath(name + suffix + QStringLiteral(".png")));
    };
    // The six windows, then the scenario map of the sample, also in a dark
    // theme.
    for (const QString &name : SettingChain::windowNames() + QStringList{QStringLiteral("frmSinarioMap")}) {
        // open() can give null, for example for a name the chain has no factory for; that name is
        // skipped and nothing is saved for it.
        QWidget *window = chain.open(name);
        if (!window)
            continue;
        save(window, name);
        if (name == QLatin1String("frmSinarioMap")) {
            // The window's own palette is kept and set again after the dark picture, so the window
            // closes as it opened.
            const QPalette light = window->palette();
            window->setPalette(darkPalette());
            save(window, name + QStringLiteral("_dark"));
            window->setPalette(light);
        }
        window->close();
    }
}
