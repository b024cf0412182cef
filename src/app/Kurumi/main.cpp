#include "common/shell.h"
#include "common/singleinstance.h"
#include "common/version.h"
#include "editor/autosave.h"
#include "editor/editorservices.h"
#include "editor/frmedit.h"
#include "editor/frmupload.h"
#include "editor/generationrun.h"
#include "editor/openrequests.h"
#include "editor/sampledownloadcommand.h"
#include "editor/screenshots.h"
#include "project/mascotdocument.h"
#include "transfer/inet.h"
#include "widgets/dialogs.h"
#include "wizard/settingchain.h"
#include "wizard/wizardscreenshots.h"
#include "widgets/appicon.h"

#include <QApplication>
#include <QComboBox>
#include <QCommandLineParser>
#include <QDir>
#include <QFont>

// The one place that builds the program: the document, the services, the
// main window and the setting windows, and the wires between them.
int main(int argc, char *argv[])
{
    // --help and --version print and end: they need no display, so they
    // work over SSH and in the build that makes the manual page.
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg == "-h" || arg == "--help" || arg == "--help-all" || arg == "-v" || arg == "--version")
            qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Kurumi"));
    QCoreApplication::setApplicationVersion(QString::fromLatin1(versionTag()).section(u'=', 1));
    // Docks tie the windows to the menu entry by its id (Wayland) and by the
    // window class "Kurumi" that the entry names (X11).
    QGuiApplication::setDesktopFileName(QStringLiteral("jp.example.Kurumi"));
    QApplication::setWindowIcon(applicationIcon());
    useLazyIconStyle();
    QCommandLineParser arguments;
    arguments.setApplicationDescription(QStringLiteral("Kurumi: builds a home-page mascot."));
    arguments.addHelpOption();
    arguments.addVersionOption();
    arguments.addPositionalArgument(QStringLiteral("FILE.mct"), QStringLiteral("A mascot file to open."));
    arguments.process(app);
    const QString file = arguments.positionalArguments().value(0);

    SingleInstance instance(QStringLiteral("Kurumi"));
    if (!instance.tryLock()) {
        // One editor runs at a time: the running one opens the file, or
        // comes to the front.
        if (!OpenRequests::send(file)) {
            installQtTranslation(&app);
            QtDialogs().notice(nullptr,
                               file.isEmpty() ? QStringLiteral("Kurumiは起動中ですが、応答しません。")
                                              : QStringLiteral("起動中のKurumiが応答しないため、%1 を開けませんでした。")
                                                    .arg(QDir::toNativeSeparators(file)),
                               QStringLiteral("Kurumi"));
            return 1;
        }
        return 0;
    }

    // A Japanese tool: its texts are drawn in a Japanese font, not in
    // whatever face the platform falls back to for Han characters (a
    // missing family falls back all the same).
    QFont font(QStringLiteral("Noto Sans CJK JP"));
    font.setPointSize(9);
    QApplication::setFont(font);

    // The program speaks Japanese whatever the system's language, so Qt's
    // own buttons and file dialogs do as well: a box asking
    // "変更を保存しますか？" answers with "はい", not "Yes".
    installQtTranslation(&app);

    QtDialogs dialogs(frmEdit::title());
    XdgShell shell;
    EditorServices services(dialogs, shell);
    MascotDocument document;
    document.setKeepBackups(true);
    frmEdit window(document, services);
    SettingChain chain(document, services);
    addSettingWindows(chain);
    // The editor's one transfer component: uploads and the sample download.
    Inet inet;
    services.openSettingWindow = [&](const QString &name) {
        if (name == u"frmUPLoad")
            openUploadWindow(document, services, inet, [&window] { return window.sourceText(); });
        else
            chain.open(name);
    };
    QObject::connect(&window, &frmEdit::sampleDownloadRequested, &window, [&] {
        QString page;
        if (downloadSample(inet, services, window.Combo1->currentText(), page))
            window.setSourceText(page);
    });
    AutoSave autoSave(document, services);
    services.startGeneration = [&] {
        autoSave.saveNow();
        window.run().startProgress();
    };
    QObject::connect(&window.run(), &GenerationRun::writing, &autoSave, &AutoSave::saveNow);
    QObject::connect(&window, &frmEdit::programEnds, &autoSave, &AutoSave::cleanExit);
    services.testFromScenario = [&window](int scenario) { window.run().testFrom(scenario); };
    services.siteReachable = &EditorServices::canConnect;
    QObject::connect(&window, &frmEdit::programEnds, &app, &QApplication::quit, Qt::QueuedConnection);
    window.show();
    OpenRequests requests;
    if (!requests.listen())
        services.ShowStatusMessage(QStringLiteral("ほかの起動から渡されるファイルを受け取れません・・・"));
    // Queued: the question about unsaved changes is asked once the socket's
    // handler has returned, in front of the raised window.
    QObject::connect(
        &requests, &OpenRequests::openRequested, &window,
        [&window](const QString &path) {
            window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
            window.raise();
            window.activateWindow();
            if (!path.isEmpty())
                window.openMascotPath(path);
        },
        Qt::QueuedConnection);

    // Hidden switches for tooling: pictures of the windows, and a start that
    // ends as soon as the window is up (for measuring the start).
    const QString screenshots = qEnvironmentVariable("KURUMI_SCREENSHOTS");
    if (!screenshots.isEmpty()) {
        takeScreenshots(window, screenshots);
        takeWizardScreenshots(chain, screenshots);
        QWidget *upload = openUploadWindow(document, services, inet, [&window] { return window.sourceText(); });
        QApplication::processEvents();
        upload->grab().save(QDir(screenshots).filePath(QStringLiteral("frmUPLoad.png")));
        return 0;
    }
    if (qEnvironmentVariableIsSet("KURUMI_QUIT_WHEN_SHOWN")) {
        QApplication::processEvents();
        return 0;
    }
    // This copy holds the single-instance lock: a recovery file can only be
    // a crashed run's.
    const bool restored = autoSave.offerRecovery(&window);
    if (!file.isEmpty() && !restored)
        window.openMascotPath(file);
    return app.exec();
}
