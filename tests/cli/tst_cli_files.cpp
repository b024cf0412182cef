#include "testsupport.h"

#include "project/mascotfile.h"
#include "project/mascotproject.h"
#include "project/sampleproject.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

struct CliRun
{
    int exitCode = -1;
    QByteArray out;
    QString err;
};

CliRun cli(const QStringList &args, const QString &workingFolder = QString())
{
    QProcess process;
    process.setWorkingDirectory(workingFolder);
    process.start(QStringLiteral(KURUMI_CLI_PATH), args);
    CliRun r;
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return r;
    r.exitCode = process.exitCode();
    r.out = process.readAllStandardOutput();
    r.err = QString::fromUtf8(process.readAllStandardError());
    return r;
}

void readProject(const QString &path, MascotProject &p)
{
    ASSERT_TRUE(MascotFileReader().readMascotFile(p, path));
}

struct Cli : ::testing::Test
{
    QString file(const char *name) const { return dir.filePath(QString::fromUtf8(name)); }
    void put(const char *name, const QByteArray &bytes) const
    {
        QFile f(file(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QTemporaryDir dir;
};

} // namespace

TEST_F(Cli, SampleExportImportGivesTheSameProject)
{
    ASSERT_EQ(cli({"sample", "-o", file("a.mct")}).exitCode, 0);
    const CliRun exported = cli({"export", file("a.mct")});
    ASSERT_EQ(exported.exitCode, 0) << exported.err.toStdString();
    EXPECT_TRUE(exported.out.contains("\"mascotName\": \"Mimiruちゃん\""));
    ASSERT_EQ(cli({"export", file("a.mct"), "-o", file("a.json")}).exitCode, 0);
    QFile json(file("a.json"));
    ASSERT_TRUE(json.open(QIODevice::ReadOnly));
    EXPECT_EQ(json.readAll(), exported.out);

    const CliRun imported = cli({"import", file("a.json"), "-o", file("b.mct")});
    ASSERT_EQ(imported.exitCode, 0) << imported.err.toStdString();
    EXPECT_TRUE(imported.err.isEmpty());
    MascotProject a;
    MascotProject b;
    readProject(file("a.mct"), a);
    readProject(file("b.mct"), b);
    EXPECT_EQ(a.entry(9, 9).toi, "最初のお話に戻る");
    EXPECT_TRUE(a.sameContent(b));
}

TEST_F(Cli, WarnsAboutWhatTheMascotFileCannotKeep)
{
    put("c.json", "{\"mascotName\": \"Café\", \"mascotAcsessCounter\": \"a\\r\\nb\"}");
    const CliRun r = cli({"import", file("c.json"), "-o", file("c.mct")});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.err.count(QStringLiteral("kurumi-cli: warning: ")), 2) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("「mascotName」"))) << r.err.toStdString();
}

TEST_F(Cli, BadInputGetsOneLineAndAnExitCode)
{
    put("bad.json", "{\"mascotName\": \"a\",");
    put("unknown.json", "{\"mascotName\": \"a\", \"colour\": 1}");
    put("ok.json", "{}");
    put("ok.mct", "mascotName=a\r\n");
    put("page.htm", "<HTML>\r\n<BODY onload=chkBrowser()>\r\n</HTML>\r\n");
    struct Case
    {
        QStringList args;
        int exitCode;
        const char *message;
    } const cases[] = {
        {{"export", file("missing.mct")}, 1, "no such file: "},
        {{"export", dir.path()}, 1, "cannot read "},
        {{"import", file("missing.json"), "-o", file("x.mct")}, 1, "no such file: "},
        {{"import", file("bad.json"), "-o", file("x.mct")}, 1, "bad.json: not valid JSON: "},
        {{"import", file("unknown.json"), "-o", file("x.mct")}, 1, "unknown.json: unknown key \"colour\""},
        {{"import", file("ok.json"), "-o", file("no/such/folder/x.mct")}, 1, "x.mct を保存できませんでした（"},
        {{"export", file("ok.mct"), "-o", file("no/such/folder/x.json")}, 1, "cannot write "},
        {{"sample", "-o", dir.path()}, 1, "を保存できませんでした（"},
        {{"export", file("page.htm")}, 1, "page.htm はマスコットファイルではありません"},
        {{"generate", file("page.htm"), "-o", file("site")}, 1, "page.htm はマスコットファイルではありません"},
        {{"sample"}, 2, "sample: missing -o FILE"},
        {{"sample", "-o"}, 2, "sample: -o needs a file name"},
        {{"import", file("ok.json")}, 2, "import: missing -o FILE"},
        {{"export"}, 2, "export: missing input file"},
        {{"export", file("ok.mct"), file("ok.mct")}, 2, "export: unexpected argument"},
        {{"export", "--json", file("ok.mct")}, 2, "export: unknown option \"--json\""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        const CliRun r = cli(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode);
        EXPECT_TRUE(r.err.startsWith(QStringLiteral("kurumi-cli: "))) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.message))) << r.err.toStdString();
        EXPECT_EQ(r.err.count(u'\n'), 1) << r.err.toStdString();
    }
    EXPECT_FALSE(QFile::exists(file("x.mct")));
    EXPECT_FALSE(QFile::exists(file("site")));
}

TEST_F(Cli, EveryCommandExplainsItselfWithHelp)
{
    for (const char *command : {"sample", "export", "import", "generate", "check"}) {
        const CliRun r = cli({command, "--help"});
        EXPECT_EQ(r.exitCode, 0) << command;
        EXPECT_TRUE(r.out.contains("Usage: ")) << command;
        EXPECT_TRUE(r.err.isEmpty()) << command;
    }
    EXPECT_TRUE(cli({"generate", "--help"}).out.contains("--name <BASE>"));
}

TEST_F(Cli, GenerateWritesThePageAndItsFilesIntoOneFolder)
{
    // The sample's pictures come from the application folder, except the one
    // that lies beside the mascot file; a picture found nowhere and one that
    // points outside the folder are named as missing.
    MascotProject project;
    loadSampleProject(project);
    project.mascotImage[3].gazouSyozai = "faces/gone.jpg";
    project.mascotBgm = "../outside.mid";
    ASSERT_TRUE(writeMascotFile(project, file("m.mct")));
    put("mascot_warau.jpg", QByteArray(2500, 'w'));
    put("outside.mid", "tune");
    QDir(dir.path()).mkdir("site");

    const CliRun r = cli({"generate", "m.mct", "-o", "site/out", "--name", "mimi"}, dir.path());
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QString out = QString::fromUtf8(r.out);
    const QString site = file("site/out");

    QFile page(site + "/mimi.htm");
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QByteArray bytes = page.readAll();
    EXPECT_TRUE(bytes.startsWith("<HTML><HEAD><TITLE>Mimiru\x82\xbf\x82\xe1\x82\xf1</TITLE>\r\n")) << bytes.left(40).toStdString();
    // The page's last empty line, then the line end every written text gets.
    EXPECT_TRUE(bytes.endsWith("</BODY></HTML>\r\n\r\n\r\n"));
    EXPECT_TRUE(out.contains(QStringLiteral("  mimi.htm  %1KB\n").arg(bytes.size() / 1000))) << out.toStdString();

    EXPECT_EQ(QFileInfo(site + "/mascot_warau.jpg").size(), 2500);
    EXPECT_TRUE(out.contains("  mascot_warau.jpg  2KB\n")) << out.toStdString();
    for (const char *name : {"mascot_fudan.jpg", "Pipora.jpg", "mascot_gokigennaname.jpg"}) {
        EXPECT_TRUE(QFileInfo(site + "/" + name).size() > 0) << name;
        EXPECT_TRUE(out.contains(QStringLiteral("  %1  ").arg(name))) << name;
    }
    EXPECT_TRUE(out.contains("  faces/gone.jpg  0KB  (missing)\n")) << out.toStdString();
    EXPECT_TRUE(out.contains("  ../outside.mid  0KB  (missing)\n")) << out.toStdString();
    EXPECT_TRUE(out.contains("2 required file(s) missing")) << out.toStdString();
    EXPECT_TRUE(r.err.contains("\"../outside.mid\" points outside")) << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(file("site/outside.mid")));

    // Nothing but the page and its files went anywhere: no working copy.
    QStringList written = QDir(site).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(written, QStringList({"Pipora.jpg", "mascot_fudan.jpg", "mascot_gokigennaname.jpg", "mascot_warau.jpg",
                                    "mimi.htm"}));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files, QDir::Name),
              QStringList({"m.mct", "mascot_warau.jpg", "outside.mid"}));
    EXPECT_EQ(QDir(file("site")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList({"out"}));
}

TEST_F(Cli, GenerateRefusesAPageNameThatLeavesItsFolder)
{
    ASSERT_EQ(cli({"sample", "-o", file("s.mct")}).exitCode, 0);
    for (const char *name : {"../up", "a/b", "", "C:x"}) {
        const CliRun r = cli({"generate", "s.mct", "-o", "out", "--name", QString::fromUtf8(name)}, dir.path());
        EXPECT_EQ(r.exitCode, 2) << name;
        EXPECT_TRUE(r.err.contains("would put the page outside")) << r.err.toStdString();
    }
    const CliRun missing = cli({"generate", "none.mct"}, dir.path());
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.err.contains("no such file: none.mct")) << missing.err.toStdString();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList({"s.mct"}));
}

// "map" writes the scenario map by the ending of -o, DOT on stdout without
// it; "generate --start-scenario" takes a scenario number only.
TEST_F(Cli, MapAndTestPagesFromTheCommandLine)
{
    ASSERT_EQ(cli({"sample", "-o", file("a.mct")}).exitCode, 0);
    const CliRun dot = cli({"map", file("a.mct")});
    ASSERT_EQ(dot.exitCode, 0) << dot.err.toStdString();
    EXPECT_TRUE(dot.out.startsWith("digraph scenarios {"));
    EXPECT_TRUE(dot.out.contains("s1 [label=\"1: 基本的な会話\", width=1.419, fillcolor=\"#ffe0b2\""));
    const struct
    {
        const char *name;
        QByteArray start;
    } outputs[] = {{"m.dot", "digraph"}, {"m.svg", "<?xml"}, {"m.png", "\x89PNG"}};
    for (const auto &o : outputs) {
        const CliRun r = cli({"map", file("a.mct"), "-o", file(o.name)});
        EXPECT_EQ(r.exitCode, 0) << o.name << r.err.toStdString();
        QFile f(file(o.name));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << o.name;
        EXPECT_TRUE(f.readAll().startsWith(o.start)) << o.name;
    }
    EXPECT_TRUE(cli({"map", "--help"}).out.contains("Usage: "));

    const struct
    {
        QStringList args;
        const char *message;
    } refused[] = {
        {{"map", file("a.mct"), "-o", file("m.gif")}, "map: "},
        {{"generate", file("a.mct"), "-o", file("site"), "--start-scenario", "121"}, "--start-scenario takes"},
        {{"generate", file("a.mct"), "-o", file("site"), "--start-scenario", "five"}, "--start-scenario takes"},
    };
    for (const auto &c : refused) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        const CliRun r = cli(c.args);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.message))) << r.err.toStdString();
    }
    EXPECT_FALSE(QFile::exists(file("m.gif")));
    EXPECT_FALSE(QFile::exists(file("site")));
}
