#include "testsupport.h"
#include "fakes.h"

#include "common/appfolder.h"
#include "editor/autosave.h"
#include "editor/editorservices.h"
#include "editor/frmedit.h"
#include "editor/generationrun.h"
#include "project/mascotdocument.h"
#include "project/mascotfile.h"
#include "project/mascotproject.h"
#include "project/worksafety.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace {

QString nameIn(const QString &path)
{
    MascotProject p;
    if (!MascotFileReader().readMascotFile(p, path))
        return QStringLiteral("<unreadable>");
    return p.mascotName;
}

// The editor as the program wires it: backups on, the autosave writing the
// recovery file, a clean end removing it; its work folder, its data folder
// and the current folder are temporary folders of the test.
class UnsavedWork : public testing::Test
{
protected:
    UnsavedWork()
        : previousData(qgetenv("XDG_DATA_HOME"))
        , previousFolder(QDir::currentPath())
        , services(dialogs, shell)
    {
        qputenv("XDG_DATA_HOME", data.path().toUtf8());
        QDir(root.path()).mkpath("app");
        QDir(root.path()).mkpath("start");
        QDir::setCurrent(root.filePath("start"));
        services.currentFolder = CurrentFolder();
        setAppFolderPath(root.filePath("app"));
        document.setKeepBackups(true);
        window = std::make_unique<frmEdit>(document, services);
        autoSave = std::make_unique<AutoSave>(document, services);
        QObject::connect(window.get(), &frmEdit::programEnds, autoSave.get(), &AutoSave::cleanExit);
    }

    ~UnsavedWork() override
    {
        window.reset();
        QDir::setCurrent(previousFolder);
        setAppFolderPath(QString());
        qputenv("XDG_DATA_HOME", previousData);
    }

    QString path(const QString &name) const { return root.filePath(name); }
    QAction *action(const char *name) const { return window->findChild<QAction *>(QLatin1String(name)); }
    QStringList filesIn(const QString &folder) const { return QDir(path(folder)).entryList(QDir::Files); }

    QTemporaryDir root;
    QTemporaryDir data;
    QByteArray previousData;
    QString previousFolder;
    ScriptedDialogs dialogs;
    RecordingShell shell;
    EditorServices services;
    MascotDocument document;
    MascotProject &project = document.project();
    std::unique_ptr<frmEdit> window;
    std::unique_ptr<AutoSave> autoSave;
};

enum class Command { New, Blank, Open, HandOver, Close };
enum class Answer { Unasked, Yes, No, Cancel, YesUnwritable };

const char *commandName(Command c)
{
    const char *names[] = {"new", "blank", "open", "hand-over", "close"};
    return names[int(c)];
}

} // namespace

// Every command that replaces the project asks first when it changed, and
// the answer decides: Yes saves to the project's own file, No drops the
// edit, Cancel (or a save that fails) stops the command with the edit, the
// file and the recovery file as they were.
TEST_F(UnsavedWork, CommandsThatReplaceTheProjectAskFirst)
{
    struct Case
    {
        Command command;
        Answer answer;  // Unasked: the project is not modified
    };
    std::vector<Case> cases;
    for (Command c : {Command::New, Command::Blank, Command::Open, Command::HandOver, Command::Close}) {
        for (Answer a : {Answer::Unasked, Answer::Yes, Answer::No, Answer::Cancel, Answer::YesUnwritable})
            cases.push_back({c, a});
    }

    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(commandName(c.command)) + " answer " + std::to_string(int(c.answer)));
        QTemporaryDir work;
        const QString own = work.filePath("own.mct");
        const QString other = work.filePath("other.mct");
        MascotProject otherProject;
        otherProject.mascotName = "他のファイル";
        ASSERT_TRUE(writeMascotFile(otherProject, other));
        window = std::make_unique<frmEdit>(document, services);
        QObject::connect(window.get(), &frmEdit::programEnds, autoSave.get(), &AutoSave::cleanExit);
        QSignalSpy ends(window.get(), &frmEdit::programEnds);

        project.mascotName = "保存済み";
        ASSERT_TRUE(document.save(own));
        const bool modified = c.answer != Answer::Unasked;
        if (modified) {
            project.mascotName = "編集中";
            document.markChanged();
            autoSave->saveNow();
            ASSERT_TRUE(WorkSafety::hasRecovery());
        }
        if (c.answer == Answer::YesUnwritable) {
            // A folder where the file was: no save can replace it.
            ASSERT_TRUE(QFile::remove(own));
            ASSERT_TRUE(QDir().mkdir(own));
        }
        dialogs = ScriptedDialogs();
        const std::map<Answer, Dialogs::Answer> scripted = {
            {Answer::Yes, Dialogs::Yes}, {Answer::YesUnwritable, Dialogs::Yes},
            {Answer::No, Dialogs::No}, {Answer::Cancel, Dialogs::Cancel}};
        if (modified)
            dialogs.answers = {scripted.at(c.answer)};
        dialogs.files = {other};

        switch (c.command) {
        case Command::New: action("mnuCreate")->trigger(); break;
        case Command::Blank: action("mnuCreateBlank")->trigger(); break;
        case Command::Open: action("mnuMascotFile")->trigger(); break;
        case Command::HandOver: window->openMascotPath(other); break;
        case Command::Close: window->close(); break;
        }

        const bool goesOn = c.answer == Answer::Unasked || c.answer == Answer::Yes || c.answer == Answer::No;
        if (modified)
            EXPECT_EQ(dialogs.asked.value(0), "変更を保存しますか？");
        else
            EXPECT_TRUE(dialogs.asked.isEmpty()) << dialogs.asked.join('|').toStdString();

        // The file: written on Yes only.
        if (c.answer != Answer::YesUnwritable) {
            EXPECT_EQ(nameIn(own), c.answer == Answer::Yes ? "編集中" : "保存済み");
        } else {
            EXPECT_TRUE(dialogs.asked.value(1).contains(QDir::toNativeSeparators(own)))
                << "the failed save is shown in a box: " << dialogs.asked.join('|').toStdString();
        }

        // The command went on, or everything stayed.
        if (!goesOn) {
            EXPECT_EQ(project.mascotName, "編集中");
            EXPECT_TRUE(document.isModified());
            EXPECT_TRUE(WorkSafety::hasRecovery());
            EXPECT_EQ(ends.count(), 0);
            continue;
        }
        switch (c.command) {
        case Command::New:
            EXPECT_TRUE(document.path().isEmpty());
            EXPECT_FALSE(project.defaultsLoaded);
            break;
        case Command::Blank:
            // The blank itself, which the sample is not filled in over.
            EXPECT_TRUE(document.path().isEmpty());
            EXPECT_TRUE(project.defaultsLoaded);
            EXPECT_TRUE(project.mascotName.isEmpty());
            EXPECT_EQ(project.mascotAisatu[0].aisatu, "こんにちは。");
            EXPECT_FALSE(document.isModified());
            break;
        case Command::Open:
        case Command::HandOver:
            EXPECT_EQ(project.mascotName, "他のファイル");
            EXPECT_EQ(document.path(), other);
            break;
        case Command::Close:
            EXPECT_EQ(ends.count(), 1);
            EXPECT_FALSE(WorkSafety::hasRecovery());
            break;
        }
        if (c.answer == Answer::Yes) {
            EXPECT_FALSE(WorkSafety::hasRecovery()) << "a save makes the recovery file stale";
        }
        WorkSafety::removeRecovery();
    }
}

// A project without a file asks for a name on Yes; cancelling that name
// keeps the window and the edit.
TEST_F(UnsavedWork, YesForAProjectWithoutAFileAsksWhereAndCancelKeepsIt)
{
    QSignalSpy ends(window.get(), &frmEdit::programEnds);
    project.mascotName = "くるみ";
    document.markChanged();
    dialogs.answers = {Dialogs::Yes};
    EXPECT_FALSE(window->close());
    EXPECT_EQ(dialogs.filters, QStringList{"マスコット形式 (*.mct)|*.mct|"});
    EXPECT_EQ(ends.count(), 0);

    dialogs.answers = {Dialogs::Yes};
    dialogs.files = {path("named.mct")};
    EXPECT_TRUE(window->close());
    EXPECT_EQ(nameIn(path("named.mct")), "くるみ");
    EXPECT_EQ(ends.count(), 1);
}

// Before writing, the author sees every filled slot the file leaves out and
// every value it changes, named as the windows name them, and may go back.
TEST_F(UnsavedWork, ASaveThatLeavesSlotsOutSaysSoFirst)
{
    project.mascotImage[0] = {"笑顔", "a.png"};
    project.mascotImage[2] = {"泣き顔", "c.png"};
    project.entry(0, 0).toi = "最初の問い";
    project.entry(0, 2).toi = "三つ目の問い";
    project.mascotHitokoto = "一行目\r\n二行目";
    const QString file = path("kurumi.mct");

    dialogs.files = {file};
    dialogs.answers = {Dialogs::No};
    action("mnuSaveMascot")->trigger();
    ASSERT_EQ(dialogs.asked.size(), 1);
    const QString question = dialogs.asked[0];
    for (const char *expected : {"マスコットの画像設定 画像2：画像1の「画像の名前」が空のため、保存されません",
                                 "会話の編集 シナリオ0の2行目：1行目の「問い」が空のため、保存されません",
                                 "Lumipalプロフィール「一言」："})
        EXPECT_TRUE(question.contains(QString::fromUtf8(expected))) << expected << "\n" << question.toStdString();
    EXPECT_FALSE(question.contains("mascotHitokoto")) << question.toStdString();
    EXPECT_FALSE(QFile::exists(file));

    dialogs.files = {file};
    dialogs.answers = {Dialogs::Yes};
    action("mnuSaveMascot")->trigger();
    EXPECT_EQ(nameIn(file), project.mascotName);
    EXPECT_EQ(document.path(), file);
}

// Working files go to the work folder whatever folder a file dialog showed
// last or the editor started in.
TEST_F(UnsavedWork, WorkingFilesStayInTheWorkFolder)
{
    QDir(root.path()).mkpath("pics");
    {
        QFile own(path("pics/mascot.htm"));
        ASSERT_TRUE(own.open(QIODevice::WriteOnly));
        own.write("the author's own page");
    }
    dialogs.files = {path("pics/mascot.htm")};
    action("mnuOpenItem")->trigger();
    ASSERT_EQ(services.currentFolder.path(), path("pics"));

    dialogs.answers = {Dialogs::No};
    window->run().finishGeneration();
    // The editor's text changed: the closing question saves the project
    // (which has no file) beside the other working files.
    project.mascotName = "くるみ";
    dialogs.answers = {Dialogs::Yes};
    EXPECT_TRUE(window->close());

    EXPECT_EQ(filesIn("pics"), QStringList{"mascot.htm"});
    EXPECT_TRUE(filesIn("start").isEmpty()) << filesIn("start").join(' ').toStdString();
    for (const char *name : {"AddProgram.txt", "temp.htm", "mascot.htm", "くるみ.mct"})
        EXPECT_TRUE(filesIn("app").contains(QString::fromUtf8(name))) << name;
    QFile own(path("pics/mascot.htm"));
    ASSERT_TRUE(own.open(QIODevice::ReadOnly));
    EXPECT_EQ(own.readAll(), "the author's own page");
}

// A FIFO handed over is refused at once with the reason; the project stays.
TEST_F(UnsavedWork, AHandedOverPipeIsRefusedAtOnce)
{
    const QString fifo = path("start/pipe.mct");
    ASSERT_EQ(QProcess::execute("mkfifo", {fifo}), 0);
    project.mascotName = "そのまま";
    window->openMascotPath(fifo);
    EXPECT_EQ(project.mascotName, "そのまま");
    EXPECT_TRUE(services.status.text().contains("not a regular file")) << services.status.text().toStdString();
}

TEST(AppFolder, InstalledIsDecidedByTheLayoutNotByWriting)
{
    const QString installed = QStringLiteral(KURUMI_INSTALLED_APP_DIR);
    EXPECT_TRUE(isInstalledProgramFolder("/usr/" + installed));
    EXPECT_TRUE(isInstalledProgramFolder("/opt/x/" + installed + "/"));
    EXPECT_FALSE(isInstalledProgramFolder("/home/a/kurumi/build/bin"));
    EXPECT_FALSE(isInstalledProgramFolder("/home/a/Kurumi"));
    // The prefix the package's other files lie under.
    EXPECT_EQ(installedPrefix("/opt/x/" + installed + "/"), "/opt/x");
    EXPECT_EQ(installedPrefix("/" + installed), "/");
    EXPECT_EQ(installedPrefix("/home/a/kurumi/build/bin"), QString());
}

// The editor, installed under a prefix and started from the user's home
// folder (as root, who can write the installed folder), writes nothing
// into either: its working files go to the user's data folder.
TEST(InstalledEditor, WritesNothingBesideItselfOrIntoTheStartFolder)
{
    QTemporaryDir root;
    const QString programFolder = root.filePath("usr/" + QStringLiteral(KURUMI_INSTALLED_APP_DIR));
    ASSERT_TRUE(QDir().mkpath(programFolder));
    ASSERT_TRUE(QDir().mkpath(root.filePath("home/.local/share")));
    ASSERT_TRUE(QDir().mkpath(root.filePath("runtime")));
    QFile::setPermissions(root.filePath("runtime"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString program = QDir(programFolder).filePath("Kurumi");
    ASSERT_TRUE(QFile::copy(QStringLiteral(KURUMI_EDITOR_PATH), program));
    ASSERT_TRUE(QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::WriteOwner));

    QProcess editor;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", root.filePath("home"));
    env.insert("XDG_DATA_HOME", root.filePath("home/.local/share"));
    env.insert("XDG_RUNTIME_DIR", root.filePath("runtime"));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("KURUMI_QUIT_WHEN_SHOWN", "1");
    editor.setProcessEnvironment(env);
    editor.setWorkingDirectory(root.filePath("home"));
    editor.start(program, {});
    ASSERT_TRUE(editor.waitForFinished(60000));
    ASSERT_EQ(editor.exitCode(), 0) << editor.readAllStandardError().toStdString();

    EXPECT_EQ(QDir(programFolder).entryList(QDir::Files), QStringList{"Kurumi"});
    EXPECT_TRUE(QDir(root.filePath("home")).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(QFile::exists(root.filePath("home/.local/share/Kurumi/app/AddProgram.txt")));
}
