#include "editorservices.h"
#include "frmedit.h"
#include "screenshots.h"

#include "common/shell.h"
#include "common/singleinstance.h"
#include "common/version.h"
#include "generationrun.h"
#include "project/mascotdocument.h"
#include "widgets/dialogs.h"
#include "wizard/settingchain.h"
#include "wizard/wizardscreenshots.h"

#include <QApplication>
#include <QFont>

// The one place that builds the program: the document, the services, the
// main window and the setting windows, and the wires between them.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Kurumi"));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(versionTag()).section(u'=', 1));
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
    MascotDocument document;
    frmEdit window(document, services);
    SettingChain chain(document, services);
    addSettingWindows(chain);
    services.openSettingWindow = [&chain](const QString &name) { chain.open(name); };
    services.startGeneration = [&window] { window.run().startProgress(); };
    services.testFromScenario = [&window](int scenario) { window.run().testFrom(scenario); };
    QObject::connect(&window, &frmEdit::programEnds, &app, &QApplication::quit, Qt::QueuedConnection);
    window.show();

    // Hidden switches for tooling: pictures of the windows, and a start that
    // ends as soon as the window is up (for measuring the start).
    const QString screenshots = qEnvironmentVariable("KURUMI_SCREENSHOTS");
    if (!screenshots.isEmpty()) {
        takeScreenshots(window, screenshots);
        takeWizardScreenshots(chain, screenshots);
        return 0;
    }
    if (qEnvironmentVariableIsSet("KURUMI_QUIT_WHEN_SHOWN")) {
        QApplication::processEvents();
        return 0;
    }
    return app.exec();
}
