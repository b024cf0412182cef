/*
 * Starts the updater window as a single-instance application drawn in a Japanese font, and quits
 * when the window emits programEnds. When KURUMI_SCREENSHOTS is set, it saves a picture of the
 * window and exits instead.
 */
#include "updater/frm_ftp.h"
#include "updater/updaterscreenshot.h"

#include "common/shell.h"
#include "common/singleinstance.h"
#include "common/version.h"

#include <QApplication>
#include <QFont>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("KurumiFTP"));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(versionTag()).section(u'=', 1));
    SingleInstance instance(QStringLiteral("KurumiFTP"));
    // A second launch exits with 0 and shows nothing while another holds the lock.
    if (!instance.tryLock())
        return 0;

    QFont font(QStringLiteral("Noto Sans CJK JP"));
    font.setPointSize(9);
    QApplication::setFont(font);

    XdgShell shell;
    frm_FTP window(shell);
    // Queued, so the quit runs only after the handler that emitted programEnds has returned.
    QObject::connect(&window, &frm_FTP::programEnds, &app, &QApplication::quit, Qt::QueuedConnection);
    window.show();

    // A picture of the window for tooling, taken before the download starts.
    const QString screenshots = qEnvironmentVariable("KURUMI_SCREENSHOTS");
    if (!screenshots.isEmpty()) {
        takeUpdaterScreenshot(window, screenshots);
        return 0;
    }
    return app.exec();
}
