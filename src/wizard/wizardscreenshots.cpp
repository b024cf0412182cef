#include "wizardscreenshots.h"

#include "settingchain.h"

#include <QDir>
#include <QEventLoop>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

void takeSettingScreenshots(SettingChain &chain, const QString &folder)
{
    QDir().mkpath(folder);
    for (const QString &name : SettingChain::windowNames()) {
        QWidget *window = chain.open(name);
        if (!window)
            continue;
        // Lets the window be mapped and painted.
        QEventLoop loop;
        QTimer::singleShot(500, &loop, &QEventLoop::quit);
        loop.exec();
        window->grab().save(QDir(folder).filePath(name + QStringLiteral(".png")));
        window->close();
    }
}
