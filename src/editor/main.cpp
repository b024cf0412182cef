#include "dialogs.h"
#include "editorservices.h"
#include "frmedit.h"
#include "screenshots.h"
#include "shell.h"
#include "singleinstance.h"

#include "project/mascotproject.h"

#include <QApplication>
#include <QFont>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    SingleInstance instance(QStringLiteral("Kurumi"));
    if (!instance.tryLock())
        return 0;

    // A Japanese tool: its texts are drawn in a Japanese font, not in
    // whatever face the platform falls back to for Han characters (a
    // missing family falls back all the same).
    QFont font(QStringLiteral("Noto Sans CJK JP"));
    font.setPointSize(9);
    QApplication::setFont(font);

    QtDialogs dialogs;
    XdgShell shell;
    EditorServices services(dialogs, shell);
    MascotProject project;
    frmEdit window(services, project);
    QObject::connect(&window, &frmEdit::programEnds, &app, &QApplication::quit, Qt::QueuedConnection);
    window.show();

    // Hidden switches for tooling: pictures of the windows, and a start that
    // ends as soon as the window is up (for measuring the start).
    const QString screenshots = qEnvironmentVariable("KURUMI_SCREENSHOTS");
    if (!screenshots.isEmpty()) {
        takeScreenshots(window, screenshots);
        return 0;
    }
    if (qEnvironmentVariableIsSet("KURUMI_QUIT_WHEN_SHOWN")) {
        QApplication::processEvents();
        return 0;
    }
    return app.exec();
}
