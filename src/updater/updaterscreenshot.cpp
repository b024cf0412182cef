#include "updaterscreenshot.h"

#include "frm_ftp.h"

#include <QDir>
#include <QEventLoop>
#include <QPixmap>
#include <QTimer>

void takeUpdaterScreenshot(frm_FTP &window, const QString &folder)
{
    // Long enough to be mapped and painted, short of the download's start.
    QEventLoop loop;
    QTimer::singleShot(500, &loop, &QEventLoop::quit);
    loop.exec();
    QDir().mkpath(folder);
    window.grab().save(QDir(folder).filePath(QStringLiteral("frm_FTP.png")));
}
