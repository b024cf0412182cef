#include "wizardscreenshots.h"

#include "settingchain.h"

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QWidget>

void takeWizardScreenshots(SettingChain &chain, const QString &folder)
{
    QDir().mkpath(folder);
    // The six windows, then the scenario map of the sample.
    for (const QString &name : SettingChain::windowNames() + QStringList{QStringLiteral("frmSinarioMap")}) {
        QWidget *window = chain.open(name);
        if (!window)
            continue;
        QApplication::processEvents();
        const QPixmap picture = window->grab();
        const qreal scale = picture.devicePixelRatio();
        const QString suffix = qFuzzyCompare(scale, 1.0) ? QString() : QStringLiteral("@%1x").arg(scale);
        picture.save(QDir(folder).filePath(name + suffix + QStringLiteral(".png")));
        window->close();
    }
}
