/*
 * Checks the command-line program from outside: each case starts it as its own process on files in
 * a fresh temporary folder and looks at the exit code, standard output, standard error and the
 * files left behind. The commands sample, export, import, generate, check and map are covered,
 * with good input, bad input, help and the targets a command must refuse or must not damage:
 * FIFOs, character devices, links leading out of a folder, sparse huge files and a full tmpfs.
 * Most families of cases are tables of Row run through runRows. Rows that need root for a mount or
 * a device node are reported as skipped when the tests do not run as root.
 */
#include "testsupport.h"

#include "project/mascotfile.h"
#include "project/mascotjson.h"
#include "project/mascotproject.h"
#include "project/sampleproject.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>

#include <functional>
#include <optional>

#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

// exitCode stays -1 when the process did not finish in time or did not exit normally.
struct CliRun
{
    // No case expects -1, so a hang or a crash always fails the exit-code check.
    int exitCode = -1;
    QByteArray out;
    QString err;
};

// An empty working folder leaves QProcess in the test's current folder. When standardOutput names
// a file, the program's stdout goes there and out comes back empty, which is how rows send output
// to /dev/full.
CliRun cli(const QStringList &args, const QString &workingFolder = QString(), const QString &standardOutput = QString())
{
    QProcess process;
    process.setWorkingDirectory(workingFolder);
    if (!standardOutput.isEmpty())
        process.setStandardOutputFile(standardOutput);
    process.start(QStringLiteral(KURUMI_CLI_PATH), args);
    CliRun r;
    // A run that takes more than 60 seconds or crashes returns r untouched, without its output.
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
        return r;
    r.exitCode = process.exitCode();
    r.out = process.readAllStandardOutput();
    r.err = QString::fromUtf8(process.readAllStandardError());
    return r;
}

// A failed read records a fatal failure but returns from this helper only; the calling test goes
// on with p as far as it was filled.
void readProject(const QString &path, MascotProject &p)
{
    ASSERT_TRUE(MascotFileReader().readMascotFile(p, path));
}

// An unreadable or missing file gives a marker text rather than empty bytes, so a comparison with
// expected contents fails instead of matching an empty file.
QByteArray contentOf(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

// A 1 MB tmpfs in a temporary folder, filled up once the test has put its
// files there. Only root can mount; without it the cases that need a full
// disk are skipped.
class FullDisk
{
public:
    // Mounting is tried only when the effective user is root; a refused mount also leaves
    // m_mounted false, and every case on the full disk checks mounted() first.
    explicit FullDisk(const QString &folder) : m_folder(folder)
    {
        QDir().mkpath(folder);
        m_mounted = geteuid() == 0
            && ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0, "size=1m") == 0;
    }
    // Unmounting only what was mounted, and before QTemporaryDir removes the folder, since the
    // fixture's dir outlives this local object.
    ~FullDisk()
    {
        if (m_mounted)
            ::umount(QFile::encodeName(m_folder).constData());
    }
    // A copy would run the destructor twice and unmount the same folder twice.
    FullDisk(const FullDisk &) = delete;
    FullDisk &operator=(const FullDisk &) = delete;

    bool mounted() const { return m_mounted; }
    // path("") gives the folder with a trailing slash; a case uses it as generate's output folder.
    QString path(const char *name) const { return m_folder + u'/' + QString::fromUtf8(name); }
    // Unbuffered makes each 4096-byte write reach the tmpfs at once, so the loop ends at the first
    // short or failed write, when the 1 MB is used up. Files written before this call stay on the
    // full disk.
    void fill() const
    {
        QFile f(path("filler"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(4096, 'f');
        while (f.write(block) == block.size()) {
        }
    }

private:
    QString m_folder;
    bool m_mounted = false;
};

// A character device like /dev/null, made in a temporary folder so no test
// ever points a command at the real one. Root only.
bool makeCharDevice(const QString &path)
{
    // mknod needs root; without it this gives false and the rows that use the device are skipped.
    return ::mknod(QFile::encodeName(path).constData(), S_IFCHR | 0666, makedev(1, 3)) == 0;
}

// stat follows links; a missing path gives false.
bool isCharDevice(const QString &path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISCHR(st.st_mode);
}

// Used after a run to prove the FIFO was not replaced by a regular file.
bool isFifo(const QString &path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISFIFO(st.st_mode);
}

// Each test gets its own temporary folder, removed with everything in it when the test ends.
struct Cli : ::testing::Test
{
    // An absolute path inside the test's folder; the file need not exist.
    QString file(const char *name) const { return dir.filePath(QString::fromUtf8(name)); }
    // Replaces any file of that name; a failed open ends only this helper.
    void put(const char *name, const QByteArray &bytes) const
    {
        QFile f(file(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QTemporaryDir dir;
};

} // namespace

// Round trip: the sample is written, exported to stdout and to a file, imported back into a second
// mascot file, and both mascot files must read as the same project.
TEST_F(Cli, SampleExportImportGivesTheSameProject)
{
    ASSERT_EQ(cli({"sample", "-o", file("a.mct")}).exitCode, 0);
    const CliRun exported = cli({"export", file("a.mct")});
    ASSERT_EQ(exported.exitCode, 0) << exported.err.toStdString();
    // The export writes the name as it is, non-ASCII characters included, with a space after the
    // colon.
    EXPECT_TRUE(exported.out.contains("\"mascotName\": \"Mimiruちゃん\""));
    ASSERT_EQ(cli({"export", file("a.mct"), "-o", file("a.json")}).exitCode, 0);
    QFile json(file("a.json"));
    ASSERT_TRUE(json.open(QIODevice::ReadOnly));
    // Writing with -o gives exactly the bytes printed on stdout.
    EXPECT_EQ(json.readAll(), exported.out);

    const CliRun imported = cli({"import", file("a.json"), "-o", file("b.mct")});
    ASSERT_EQ(imported.exitCode, 0) << imported.err.toStdString();
    // JSON that came from an export holds nothing the mascot file cannot keep, so the import
    // prints no warning.
    EXPECT_TRUE(imported.err.isEmpty());
    MascotProject a;
    MascotProject b;
    readProject(file("a.mct"), a);
    readProject(file("b.mct"), b);
    // Proves a.mct holds the sample, so sameContent does not just compare two empty projects.
    EXPECT_EQ(a.entry(9, 9).toi, "最初のお話に戻る");
    EXPECT_TRUE(a.sameContent(b));
}

TEST_F(Cli, WarnsAboutWhatTheMascotFileCannotKeep)
{
    // Two values, one warning each is expected: the name and a counter with a CR LF line break
    // inside it.
    put("c.json", "{\"mascotName\": \"Café\", \"mascotAcsessCounter\": \"a\\r\\nb\"}");
    const CliRun r = cli({"import", file("c.json"), "-o", file("c.mct")});
    EXPECT_EQ(r.exitCode, 0);
    // Exactly two warnings, counted by their prefix; one of them names the field in brackets.
    EXPECT_EQ(r.err.count(QStringLiteral("kurumi-cli: warning: ")), 2) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(QStringLiteral("「mascotName」"))) << r.err.toStdString();
}

// Every failure prints exactly one line on stderr, starting with the program's name. Exit code 1
// is a failure with a file, 2 a usage error.
TEST_F(Cli, BadInputGetsOneLineAndAnExitCode)
{
    // bad.json ends in the middle of an object; unknown.json has a key the JSON form does not
    // know.
    put("bad.json", "{\"mascotName\": \"a\",");
    put("unknown.json", "{\"mascotName\": \"a\", \"colour\": 1}");
    // ok.json and ok.mct are valid inputs, so the cases using them fail only at their output or
    // their arguments.
    put("ok.json", "{}");
    put("ok.mct", "mascotName=a\r\n");
    // An HTML page given where a mascot file is expected.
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
    // The trace names the arguments, so a failing case is known by its command line.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        const CliRun r = cli(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode);
        EXPECT_TRUE(r.err.startsWith(QStringLiteral("kurumi-cli: "))) << r.err.toStdString();
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.message))) << r.err.toStdString();
        // One newline in all of stderr: no second line, no usage text after the message.
        EXPECT_EQ(r.err.count(u'\n'), 1) << r.err.toStdString();
    }
    // None of the failed runs left an output file or folder behind.
    EXPECT_FALSE(QFile::exists(file("x.mct")));
    EXPECT_FALSE(QFile::exists(file("site")));
}

// Inputs that are no regular files of sane size are refused at once (a
// pipe would wait for a writer, /dev/zero would be read without end), and
// nothing is written through a link that leads out of the output folder.
TEST_F(Cli, NoFileInputsAndLinksOutOfTheFolderAreRefused)
{
    // Reading a FIFO would wait for a writer; it must be refused before it is opened for reading.
    ASSERT_EQ(::mkfifo(QFile::encodeName(file("pipe.mct")).constData(), 0600), 0);
    // A link ending in .mct that leads to an endless input.
    ASSERT_TRUE(QFile::link("/dev/zero", file("zero.mct")));
    {
        QFile huge(file("huge.json"));
        ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
        // resize makes a sparse file, so the 300 MB is past the program's 256 MB limit without
        // taking that much disk.
        ASSERT_TRUE(huge.resize(qint64(300) * 1024 * 1024));  // sparse
    }
    // The table's type is local to this test; the same layout is declared again in the test above.
    struct Case
    {
        QStringList args;
        int exitCode;
        const char *message;
    } const cases[] = {
        {{"export", file("pipe.mct")}, 1, "not a regular file"},
        {{"check", file("zero.mct")}, 2, "not a regular file"},
        {{"generate", file("zero.mct"), "-o", file("site")}, 1, "not a regular file"},
        {{"import", file("huge.json"), "-o", file("x.mct")}, 1, "larger than 256 MB"},
    };
    // check answers with exit code 2 where the other commands give 1; the table holds each
    // command's own code.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.args.join(u' ').toStdString());
        const CliRun r = cli(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode);
        EXPECT_TRUE(r.err.contains(QString::fromUtf8(c.message))) << r.err.toStdString();
    }

    // The page and a picture's folder are links out of the output folder;
    // the user function file is a device.
    MascotProject project;
    // Image slot 0 names a picture under pics, so generate wants to copy it into site/pics, which
    // is set up below as a link out of the site.
    project.mascotImage[0] = {QStringLiteral("笑顔"), QStringLiteral("pics/a.png")};
    ASSERT_TRUE(writeMascotFile(project, file("m.mct")));
    QDir(dir.path()).mkpath("pics");
    put("pics/a.png", "png");
    QDir(dir.path()).mkpath("site");
    QDir(dir.path()).mkpath("outside");
    put("outside/victim.htm", "keep me");
    // The page's own name inside the site is a link to a file outside it.
    ASSERT_TRUE(QFile::link(file("outside/victim.htm"), file("site/mascot.htm")));
    // The pictures' folder inside the site is a link to the outside folder.
    ASSERT_TRUE(QFile::link(file("outside"), file("site/pics")));
    // AddProgram.txt beside the mascot file leads to a character device instead of a regular file.
    ASSERT_TRUE(QFile::link("/dev/zero", file("AddProgram.txt")));
    // Relative paths, resolved in the test's folder through the working folder.
    const CliRun r = cli({"generate", "m.mct", "-o", "site"}, dir.path());
    EXPECT_EQ(r.exitCode, 1);
    // The device is named in the error output.
    EXPECT_TRUE(r.err.contains("AddProgram.txt")) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains("leads out of the folder")) << r.err.toStdString();
    // The linked file keeps its content and the outside folder gains no file: nothing was written
    // through either link.
    EXPECT_EQ(contentOf(file("outside/victim.htm")), "keep me");
    EXPECT_EQ(QDir(file("outside")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"victim.htm"});
}

// Each command's --help succeeds, prints its usage on stdout and nothing on stderr.
TEST_F(Cli, EveryCommandExplainsItselfWithHelp)
{
    for (const char *command : {"sample", "export", "import", "generate", "check"}) {
        const CliRun r = cli({command, "--help"});
        EXPECT_EQ(r.exitCode, 0) << command;
        EXPECT_TRUE(r.out.contains("Usage: ")) << command;
        EXPECT_TRUE(r.err.isEmpty()) << command;
    }
    // generate's help also lists its --name option.
    EXPECT_TRUE(cli({"generate", "--help"}).out.contains("--name <BASE>"));
}

TEST_F(Cli, GenerateWritesThePageAndItsFilesIntoOneFolder)
{
    // The sample's pictures come from the application folder, except the one
    // that lies beside the mascot file; a picture found nowhere and one that
    // points outside the folder are named as missing.
    MascotProject project;
    loadSampleProject(project);
    // Slot 3 points at a picture found nowhere.
    project.mascotImage[3].gazouSyozai = "faces/gone.jpg";
    // The music path climbs out of the mascot file's folder; the file it names is put there below,
    // and still must not be copied.
    project.mascotBgm = "../outside.mid";
    ASSERT_TRUE(writeMascotFile(project, file("m.mct")));
    // 2500 bytes beside the mascot file; the listing shows it as 2KB, since sizes are whole
    // thousands cut down (2500 / 1000 = 2).
    put("mascot_warau.jpg", QByteArray(2500, 'w'));
    put("outside.mid", "tune");
    QDir(dir.path()).mkdir("site");

    // --name sets the page's base name, so the page is mimi.htm; site/out does not exist yet and
    // is made.
    const CliRun r = cli({"generate", "m.mct", "-o", "site/out", "--name", "mimi"}, dir.path());
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QString out = QString::fromUtf8(r.out);
    const QString site = file("site/out");

    // The page is read as raw bytes: its text is not UTF-8, and the title is compared byte for
    // byte.
    QFile page(site + "/mimi.htm");
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QByteArray bytes = page.readAll();
    EXPECT_TRUE(bytes.startsWith("<HTML><HEAD><TITLE>Mimiru\x82\xbf\x82\xe1\x82\xf1</TITLE>\r\n")) << bytes.left(40).toStdString();
    // The page's last empty line, then the line end every written text gets.
    EXPECT_TRUE(bytes.endsWith("</BODY></HTML>\r\n\r\n\r\n"));
    // The listing's size for the page is its byte count divided by 1000 and cut down, as for the
    // pictures.
    EXPECT_TRUE(out.contains(QStringLiteral("  mimi.htm  %1KB\n").arg(bytes.size() / 1000))) << out.toStdString();

    // The copy of the picture beside the mascot file has its full 2500 bytes.
    EXPECT_EQ(QFileInfo(site + "/mascot_warau.jpg").size(), 2500);
    EXPECT_TRUE(out.contains("  mascot_warau.jpg  2KB\n")) << out.toStdString();
    // The sample's other pictures come from the application folder; each must be copied with some
    // content and listed.
    for (const char *name : {"mascot_fudan.jpg", "Pipora.jpg", "mascot_gokigennaname.jpg"}) {
        EXPECT_TRUE(QFileInfo(site + "/" + name).size() > 0) << name;
        EXPECT_TRUE(out.contains(QStringLiteral("  %1  ").arg(name))) << name;
    }
    // A missing file is still listed, with 0KB and the word missing.
    EXPECT_TRUE(out.contains("  faces/gone.jpg  0KB  (missing)\n")) << out.toStdString();
    EXPECT_TRUE(out.contains("  ../outside.mid  0KB  (missing)\n")) << out.toStdString();
    // Both the picture found nowhere and the music path out of the folder count as missing.
    EXPECT_TRUE(out.contains("2 required file(s) missing")) << out.toStdString();
    EXPECT_TRUE(r.err.contains("\"../outside.mid\" points outside")) << r.err.toStdString();
    // The music file exists outside, but no copy of it reaches the site.
    EXPECT_FALSE(QFile::exists(file("site/outside.mid")));

    // Nothing but the page and its files went anywhere: no working copy.
    QStringList written = QDir(site).entryList(QDir::Files, QDir::Name);
    // QDir::Name sorts with case, so "Pipora.jpg" comes before the lowercase names.
    EXPECT_EQ(written, QStringList({"Pipora.jpg", "mascot_fudan.jpg", "mascot_gokigennaname.jpg", "mascot_warau.jpg",
                                    "mimi.htm"}));
    // The folder of the mascot file holds only what the test put there: generate left no working
    // copy beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files, QDir::Name),
              QStringList({"m.mct", "mascot_warau.jpg", "outside.mid"}));
    // The site folder holds only out: nothing was written beside the nested output folder.
    EXPECT_EQ(QDir(file("site")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList({"out"}));
}

// "sample --blank" writes the editor's blank start: it passes the check,
// and its page comes with the placeholder picture from the application
// folder.
TEST_F(Cli, TheBlankStartChecksCleanAndGeneratesWithItsPlaceholder)
{
    // The blank start written with a relative name in the working folder.
    ASSERT_EQ(cli({"sample", "--blank", "-o", "b.mct"}, dir.path()).exitCode, 0);
    const CliRun check = cli({"check", "b.mct"}, dir.path());
    EXPECT_EQ(check.exitCode, 0);
    // The whole report is the one summary line.
    EXPECT_EQ(check.out, "0 errors, 0 warnings\n");

    const CliRun r = cli({"generate", "b.mct", "-o", "site"}, dir.path());
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The blank start needs no file that cannot be found.
    EXPECT_FALSE(r.out.contains("missing")) << r.out.toStdString();
    // The site holds only the page and the placeholder picture.
    EXPECT_EQ(QDir(file("site")).entryList(QDir::Files, QDir::Name),
              QStringList({"kurumi_placeholder.png", "mascot.htm"}));
    const QByteArray page = contentOf(file("site/mascot.htm"));
    // The page loads the placeholder by its bare name, as a file beside the page.
    EXPECT_TRUE(page.contains("AnimeImage[0].src='kurumi_placeholder.png'")) << page.left(200).toStdString();
}

TEST_F(Cli, GenerateRefusesAPageNameThatLeavesItsFolder)
{
    // A mascot file to generate from, so only the page name can make the runs fail.
    ASSERT_EQ(cli({"sample", "-o", file("s.mct")}).exitCode, 0);
    // A name that climbs up, one with a folder in it, an empty one and one with a drive-like colon
    // are all usage errors with exit code 2.
    for (const char *name : {"../up", "a/b", "", "C:x"}) {
        const CliRun r = cli({"generate", "s.mct", "-o", "out", "--name", QString::fromUtf8(name)}, dir.path());
        EXPECT_EQ(r.exitCode, 2) << name;
        EXPECT_TRUE(r.err.contains("would put the page outside")) << r.err.toStdString();
    }
    // generate without -o on a missing file fails with 1, and the message names the file as it was
    // given.
    const CliRun missing = cli({"generate", "none.mct"}, dir.path());
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.err.contains("no such file: none.mct")) << missing.err.toStdString();
    // The test's folder still holds only s.mct: neither the refused names nor the missing file
    // made an output folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList({"s.mct"}));
}

namespace {

// One row of a command family's table: what the files look like before
// the run, the run, and what must hold after it.
struct Row
{
    // The row's label, shown in the trace and in the skip line.
    const char *what;
    // Rows that cannot run are printed as skipped and not counted as failures.
    bool runs = true;  // false: needs root (a mount or a device node)
    QStringList args;
    // Empty: stdout comes through the pipe into CliRun::out. A path: stdout is written to that
    // file instead.
    QString standardOutput;  // a file for the standard output, or the pipe
    // The exit code the run must give.
    int exitCode = 0;
    // Each text must appear somewhere on stderr; their order is not checked.
    QStringList messages;    // each on stderr
    // Further checks on the run and on the files it left; may be empty.
    std::function<void(const CliRun &)> after;
};

// Runs rows one by one in the working folder; a failing row does not stop the rows after it.
void runRows(const QList<Row> &rows, const QString &workingFolder)
{
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        if (!row.runs) {
            // The line imitates Google Test's own skip marker, so rows that could not run show in
            // the output.
            std::printf("[  SKIPPED ] %s: needs root\n", row.what);
            continue;
        }
        // Each row is a separate process, so a row sees the files earlier rows left.
        const CliRun r = cli(row.args, workingFolder, row.standardOutput);
        EXPECT_EQ(r.exitCode, row.exitCode) << r.err.toStdString();
        for (const QString &m : row.messages)
            EXPECT_TRUE(r.err.contains(m)) << r.err.toStdString() << " lacks " << m.toStdString();
        // Every failure names its file and the system's reason.
        EXPECT_FALSE(r.err.contains(QStringLiteral("Unknown error"))) << r.err.toStdString();
        // An empty std::function means the row has nothing more to check.
        if (row.after)
            row.after(r);
    }
}

// The text the system gives for ENOSPC; a write to the full tmpfs or to /dev/full fails with it.
const QString NoSpace = QStringLiteral("No space left on device");
// The text every refusal of a FIFO or a device carries.
const QString NotRegular = QStringLiteral("not a regular file");
// The message when the program's own stdout cannot be written.
const QString LostOutput = QStringLiteral("cannot write to the standard output: ") + NoSpace;

} // namespace

// sample, import and export: a file is replaced only by complete content,
// a device or a pipe never, and lost output is a failure.
TEST_F(Cli, FileCommandsReplaceNothingTheyCannotFinish)
{
    // The sample's bytes, compared later with what "sample -o -" prints.
    ASSERT_EQ(cli({"sample", "-o", file("s.mct")}).exitCode, 0);
    const QByteArray sample = contentOf(file("s.mct"));
    put("s.json", "{\"mascotName\": \"a\"}");
    const QString fifo = file("pipe");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0666), 0);
    const QString device = file("null");
    // Without root no device can be made and the device rows are skipped.
    const bool haveDevice = makeCharDevice(device);
    // The full disk is made after the fixture's folder exists, inside it, and unmounted before
    // that folder is removed.
    FullDisk disk(file("full"));
    const QByteArray oldMascot = "mascotName=old\r\n";
    const QByteArray oldJson = "{\"mascotName\": \"old\"}";
    // The old files go onto the disk before it is filled, so the full disk holds something a
    // failed run could damage.
    if (disk.mounted()) {
        for (const auto &[name, bytes] : {std::pair{"old.mct", oldMascot}, std::pair{"old.json", oldJson}}) {
            QFile f(disk.path(name));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        // From here on no file on the disk can grow, so any new content must fail to be written.
        disk.fill();
    }
    // After a refused write the FIFO must still be a FIFO, not replaced by a regular file.
    const auto stillFifo = [&](const CliRun &) { EXPECT_TRUE(isFifo(fifo)); };
    const auto stillDevice = [&](const CliRun &) { EXPECT_TRUE(isCharDevice(device)); };
    // After a failed write on the full disk both old files keep their exact bytes.
    const auto oldFilesKept = [&](const CliRun &) {
        EXPECT_EQ(contentOf(disk.path("old.mct")), oldMascot);
        EXPECT_EQ(contentOf(disk.path("old.json")), oldJson);
    };

    // /dev/full takes the place of stdout in the last rows: every write there fails, and the run
    // must fail with LostOutput instead of succeeding with nothing printed. The top-level help
    // gives 1 there, a command's help 2.
    runRows({
        {"sample into a FIFO", true, {"sample", "-o", fifo}, {}, 1, {fifo, NotRegular}, stillFifo},
        {"import into a FIFO", true, {"import", file("s.json"), "-o", fifo}, {}, 1, {fifo, NotRegular}, stillFifo},
        {"export into a FIFO", true, {"export", file("s.mct"), "-o", fifo}, {}, 1, {fifo, NotRegular}, stillFifo},
        {"sample onto a device", haveDevice, {"sample", "-o", device}, {}, 1, {device, NotRegular}, stillDevice},
        {"export onto a device", haveDevice, {"export", file("s.mct"), "-o", device}, {}, 1, {device, NotRegular},
         stillDevice},
        {"sample onto a full disk", disk.mounted(), {"sample", "-o", disk.path("old.mct")}, {}, 1,
         {disk.path("old.mct"), NoSpace}, oldFilesKept},
        {"import onto a full disk", disk.mounted(), {"import", file("s.json"), "-o", disk.path("old.mct")}, {}, 1,
         {disk.path("old.mct"), NoSpace}, oldFilesKept},
        {"export onto a full disk", disk.mounted(), {"export", file("s.mct"), "-o", disk.path("old.json")}, {}, 1,
         {disk.path("old.json"), NoSpace}, oldFilesKept},
        {"sample -o - prints the mascot file", true, {"sample", "-o", "-"}, {}, 0, {},
         [&](const CliRun &r) { EXPECT_EQ(r.out, sample); }},
        {"import -o - prints the mascot file", true, {"import", file("s.json"), "-o", "-"}, {}, 0, {},
         [&](const CliRun &r) { EXPECT_TRUE(r.out.startsWith("[mascotPlofile]\r\nmascotName=a\r\n")); }},
        {"export -o - prints the JSON", true, {"export", file("s.mct"), "-o", "-"}, {}, 0, {},
         [&](const CliRun &r) { EXPECT_TRUE(r.out.contains("\"mascotName\": \"Mimiru")); }},
        {"sample -o - into a full device", true, {"sample", "-o", "-"}, "/dev/full", 1, {LostOutput}, {}},
        {"import -o - into a full device", true, {"import", file("s.json"), "-o", "-"}, "/dev/full", 1, {LostOutput}, {}},
        {"export into a full device", true, {"export", file("s.mct")}, "/dev/full", 1, {LostOutput}, {}},
        {"help into a full device", true, {"--help"}, "/dev/full", 1, {LostOutput}, {}},
        {"version into a full device", true, {"--version"}, "/dev/full", 1, {LostOutput}, {}},
        {"a command's help into a full device", true, {"import", "--help"}, "/dev/full", 2, {LostOutput}, {}},
    }, dir.path());

    // No half-written copy is left beside the files that were kept.
    if (disk.mounted()) {
        // The disk holds only the filler and the two old files: no temporary copy was left by the
        // failed writes.
        EXPECT_EQ(QDir(file("full")).entryList(QDir::Files, QDir::Name),
                  QStringList({"filler", "old.json", "old.mct"}));
    }
}

// "-o -" as the README has it for the commands the table above does not
// run: map prints DOT as without -o; generate, whose -o is a folder, refuses
// it instead of filling a folder named "-".
TEST_F(Cli, DashAsOutputIsStdoutOrRefusedWhereAFolderIsMeant)
{
    // The sample and its DOT printed without -o, the reference for the row with "-o -".
    ASSERT_EQ(cli({"sample", "-o", file("s.mct")}).exitCode, 0);
    const QByteArray dot = cli({"map", file("s.mct")}).out;
    // The DOT text opens with its graph keyword.
    ASSERT_TRUE(dot.startsWith("digraph"));
    runRows({
        {"map -o - prints the DOT", true, {"map", file("s.mct"), "-o", "-"}, {}, 0, {},
         [&](const CliRun &r) { EXPECT_EQ(r.out, dot); }},
        {"map -o - into a full device", true, {"map", file("s.mct"), "-o", "-"}, "/dev/full", 1, {LostOutput}, {}},
        {"generate -o - is refused", true, {"generate", file("s.mct"), "-o", "-"}, {}, 2,
         {QStringLiteral("-o names the folder to fill"), QStringLiteral("./-")},
         [&](const CliRun &r) {
             // The refusal prints nothing on stdout and makes no folder named "-".
             EXPECT_TRUE(r.out.isEmpty());
             EXPECT_FALSE(QFileInfo::exists(file("-")));
         }},
        {"generate -o ./- fills a folder named -", true, {"generate", file("s.mct"), "-o", "./-"}, {}, 0, {},
         [&](const CliRun &) { EXPECT_TRUE(QFileInfo::exists(file("-/mascot.htm"))); }},
    }, dir.path());
}

// import: every value or slot the mascot file will not hold is named, and a
// value that changes changes alone, through any number of saves.
TEST_F(Cli, ImportNamesWhatTheMascotFileCannotHold)
{
    // A greeting that is only a byte-order mark, once raw (as an export of
    // such a greeting writes it) and once escaped: both must come through
    // alike, reported, without ending the greetings there.
    MascotProject marks;
    // Slot 1 is only a byte-order mark, slot 2 starts with one, and slot 3 comes after them both.
    marks.mascotAisatu[0].aisatu = QStringLiteral("hi");
    marks.mascotAisatu[1].aisatu = QStringLiteral("\uFEFF");
    marks.mascotAisatu[2].aisatu = QStringLiteral("\uFEFFthird");
    marks.mascotAisatu[3].aisatu = QStringLiteral("last");
    // The JSON export writes the mark as its raw UTF-8 bytes inside the string.
    const QByteArray raw = MascotJson::toText(marks);
    // A check that the raw bytes really stand inside the JSON string.
    ASSERT_TRUE(raw.contains("\"\xEF\xBB\xBF\"")) << raw.toStdString();
    put("raw.json", raw);
    // QByteArray::replace changes the array in place, so a copy is made to keep raw as it is.
    QByteArray escaped = raw;
    put("escaped.json", escaped.replace("\xEF\xBB\xBF", "\\ufeff"));

    // A question that opens with its own delimiter, with entries and a
    // scenario after it.
    put("first.json", R"({"mascotDictionary": [[{"toi": "##first", "henzi": "r", "nextSinarioNo": 1},
                                               {"toi": "second"}], [{"toi": "s1"}]]})");

    // Slots the file leaves out: after a gap, row 30, entry 31, scenario 101.
    MascotProject big;
    // Image 0 and image 2 have names, image 1 has none, making a gap the mascot file cannot show.
    big.mascotImage[0].gazouName = QStringLiteral("a");
    big.mascotImage[2].gazouName = QStringLiteral("c");
    for (int i = 0; i <= 30; ++i)
        big.mascotMatiuke[i] = QStringLiteral("line %1").arg(i);
    // Scenarios 0 to 101 each get a question in entry 0; scenario 101 draws the warning.
    for (int n = 0; n <= 101; ++n)
        big.entry(n, 0).toi = QStringLiteral("q%1").arg(n);
    // Entries 0 to 31 in scenario 0; entry 31 draws the warning.
    for (int k = 0; k <= 31; ++k)
        big.entry(0, k).toi = QStringLiteral("e%1").arg(k);
    put("big.json", MascotJson::toText(big));

    // Gives a row's check for the named output file: two Shift_JIS warnings, and the greetings
    // read back with the mark as "?".
    const auto greetingsKept = [&](const char *mct) {
        return [this, mct](const CliRun &r) {
            EXPECT_EQ(r.err.count(QStringLiteral("Shift_JISにない文字")), 2) << r.err.toStdString();
            MascotProject back;
            readProject(file(mct), back);
            // The greeting that was only a mark survives as "?", so the greetings do not end at
            // slot 1.
            EXPECT_EQ(back.mascotAisatu[1].aisatu, "?");
            EXPECT_EQ(back.mascotAisatu[2].aisatu, "?third");
            // The greeting after the two marks is read back too.
            EXPECT_EQ(back.mascotAisatu[3].aisatu, "last");
        };
    };
    runRows({
        {"a raw byte-order mark", true, {"import", file("raw.json"), "-o", file("raw.mct")}, {}, 0,
         {QStringLiteral("挨拶1「台詞設定」"), QStringLiteral("挨拶2「台詞設定」")}, greetingsKept("raw.mct")},
        {"an escaped byte-order mark", true, {"import", file("escaped.json"), "-o", file("escaped.mct")}, {}, 0,
         {QStringLiteral("挨拶1「台詞設定」"), QStringLiteral("挨拶2「台詞設定」")},
         [&](const CliRun &r) {
             greetingsKept("escaped.mct")(r);
             // Raw and escaped marks give the same mascot file, byte for byte.
             EXPECT_EQ(contentOf(file("escaped.mct")), contentOf(file("raw.mct")));
         }},
        {"\"##first\", first save", true, {"import", file("first.json"), "-o", file("first1.mct")}, {}, 0,
         {QStringLiteral("シナリオ0の0行目「問い」")},
         [&](const CliRun &r) {
             // The question's leading delimiter draws exactly one warning line.
             EXPECT_EQ(r.err.count(u'\n'), 1) << r.err.toStdString();
             // The first save is exported again, for the second import.
             ASSERT_EQ(cli({"export", file("first1.mct"), "-o", file("first1.json")}).exitCode, 0);
         }},
        {"\"##first\", second save", true, {"import", file("first1.json"), "-o", file("first2.mct")}, {}, 0, {},
         [&](const CliRun &r) {
             // The value changed on the first save and comes through the second unchanged, so no
             // warning is printed again.
             EXPECT_TRUE(r.err.isEmpty()) << r.err.toStdString();
             MascotProject back;
             readProject(file("first2.mct"), back);
             // The leading delimiter is kept as full-width characters; the answer, the next
             // scenario, the second entry and scenario 1 are all intact.
             EXPECT_EQ(back.entry(0, 0).toi, QStringLiteral("＃＃first"));
             EXPECT_EQ(back.entry(0, 0).henzi, "r");
             EXPECT_EQ(back.entry(0, 0).nextSinarioNo, 1);
             EXPECT_EQ(back.entry(0, 1).toi, "second");
             EXPECT_EQ(back.entry(1, 0).toi, "s1");
         }},
        {"slots the file leaves out", true, {"import", file("big.json"), "-o", file("big.mct")}, {}, 0,
         {"warning: image 2: image 1 has no name, so it is never saved\n",
          "warning: waiting menu line 30: beyond waiting menu line 29, so it is never saved\n",
          "warning: scenario 0 entry 31: beyond entry 30, so it is never saved\n",
          "warning: scenario 101: beyond scenario 100, so it is never saved\n"},
         [&](const CliRun &r) { EXPECT_EQ(r.err.count(u'\n'), 4) << r.err.toStdString(); }},
    }, dir.path());
}

// generate: the folder gets the page and the files the page needs, and
// loses nothing of its own, whatever fails on the way.
TEST_F(Cli, GenerateReplacesOnlyWhatItMadeWhole)
{
    ASSERT_EQ(cli({"sample", "-o", file("s.mct")}).exitCode, 0);
    // 5000 bytes of an old page that must survive a failed generate.
    const QByteArray oldPage(5000, 'p');
    // Makes the parent folders first, so a file can be put at any depth.
    const auto putIn = [](const QString &path, const QByteArray &bytes) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    };
    // The face beside the mascot file is newer than the folder's copy.
    putIn(file("mascot_fudan.jpg"), "new face");

    FullDisk disk(file("full"));
    if (disk.mounted()) {
        // The old page and face go onto the disk before it is filled, so generate has files to
        // replace and no room to do it.
        putIn(disk.path("mascot.htm"), oldPage);
        putIn(disk.path("mascot_fudan.jpg"), "old face");
        disk.fill();
    }

    // The author's own files in the folder: a working file of the same name
    // the editor uses, and a picture the program's folder also holds.
    putIn(file("own/temp.htm"), "mine");
    putIn(file("own/mascot_warau.jpg"), "the author's smile");

    // A picture beside the mascot file that links to a private file, and one
    // that links to a file in its own folder.
    MascotProject linked;
    loadSampleProject(linked);
    // Slot 2 points at a picture that is a link to a file in its own folder, which must be copied.
    linked.mascotImage[2].gazouSyozai = QStringLiteral("inside.jpg");
    QDir().mkpath(file("m"));
    ASSERT_TRUE(writeMascotFile(linked, file("m/linked.mct")));
    putIn(file("private/secret.txt"), "secret");
    putIn(file("m/real.jpg"), "real");
    // A picture beside the mascot file that links to a private file outside its folder.
    ASSERT_TRUE(QFile::link("../private/secret.txt", file("m/mascot_hoyoyo.jpg")));
    ASSERT_TRUE(QFile::link("real.jpg", file("m/inside.jpg")));

    // Putting an empty file makes the pipe folder, in which the page's name becomes a FIFO.
    putIn(file("pipe/x"), "");
    ASSERT_EQ(::mkfifo(QFile::encodeName(file("pipe/mascot.htm")).constData(), 0666), 0);
    QDir().mkpath(file("dev"));
    const bool haveDevice = makeCharDevice(file("dev/mascot.htm"));

    runRows({
        {"a full disk", disk.mounted(), {"generate", "s.mct", "-o", disk.path("")}, {}, 1,
         {disk.path("mascot.htm"), NoSpace, "mascot_fudan.jpg"},
         [&](const CliRun &) {
             EXPECT_EQ(contentOf(disk.path("mascot.htm")), oldPage);
             EXPECT_EQ(contentOf(disk.path("mascot_fudan.jpg")), "old face");
             EXPECT_EQ(QDir(file("full")).entryList(QDir::Files, QDir::Name),
                       QStringList({"filler", "mascot.htm", "mascot_fudan.jpg"}));
         }},
        {"the author's files in the folder", true, {"generate", "s.mct", "-o", "own"}, {}, 0, {},
         [&](const CliRun &r) {
             EXPECT_EQ(contentOf(file("own/temp.htm")), "mine");
             // The author's picture is not overwritten by the program's copy; its 18 bytes are
             // listed as 0KB (18 / 1000 = 0).
             EXPECT_EQ(contentOf(file("own/mascot_warau.jpg")), "the author's smile");
             // The face beside the mascot file is the one copied.
             EXPECT_EQ(contentOf(file("own/mascot_fudan.jpg")), "new face");
             EXPECT_TRUE(r.out.contains("  mascot_warau.jpg  0KB\n")) << r.out.toStdString();
         }},
        {"a picture linked out of its folder", true, {"generate", "m/linked.mct", "-o", "linked"}, {}, 0,
         {"\"mascot_hoyoyo.jpg\" is a link that leads out of its folder; not copied"},
         [&](const CliRun &r) {
             // The link out of its folder is not copied, and it is listed as missing.
             EXPECT_FALSE(QFileInfo::exists(file("linked/mascot_hoyoyo.jpg")));
             // The link within its folder is copied as the content of the file it leads to.
             EXPECT_EQ(contentOf(file("linked/inside.jpg")), "real");
             EXPECT_TRUE(r.out.contains("  mascot_hoyoyo.jpg  0KB  (missing)\n")) << r.out.toStdString();
         }},
        {"a page that is a FIFO", true, {"generate", "s.mct", "-o", "pipe"}, {}, 1,
         {file("pipe/mascot.htm"), NotRegular},
         [&](const CliRun &) { EXPECT_TRUE(isFifo(file("pipe/mascot.htm"))); }},
        {"a page that is a device", haveDevice, {"generate", "s.mct", "-o", "dev"}, {}, 1,
         {file("dev/mascot.htm"), NotRegular},
         [&](const CliRun &) { EXPECT_TRUE(isCharDevice(file("dev/mascot.htm"))); }},
        {"a folder that is a file", true, {"generate", "s.mct", "-o", "s.mct"}, {}, 1,
         {"cannot make the folder " + file("s.mct") + ": it is not a folder"}, {}},
        {"the listing into a full device", true, {"generate", "s.mct", "-o", "listed"}, "/dev/full", 1, {LostOutput}, {}},
    }, dir.path());
}

// check: links and numbers as generate meets them, and its report must
// arrive.
TEST_F(Cli, CheckReportsLinksTakesLongNumbersAndFailsWithoutItsReport)
{
    ASSERT_EQ(cli({"sample", "-o", file("s.mct")}).exitCode, 0);
    MascotProject linked;
    loadSampleProject(linked);
    QDir().mkpath(file("m"));
    ASSERT_TRUE(writeMascotFile(linked, file("m/linked.mct")));
    put("secret.txt", "secret");
    // A picture beside the mascot file that links to a file one folder up.
    ASSERT_TRUE(QFile::link("../secret.txt", file("m/mascot_hoyoyo.jpg")));

    // Every number place of a mascot file, each holding a long run of digits
    // and then a letter; once this took minutes.
    const QByteArray digits = QByteArray(200000, '7') + 'x';
    // The digits stand in every number place: a count, a scenario number, a list index, fields
    // inside an entry, a greeting and a font size.
    put("digits.mct", "mascotName=d\r\nmascotBgmCount=" + digits + "\r\n[mascotDictionary,SinarioNo=" + digits
                          + "]\r\nList[" + digits + "]=q##\r\nList[0]=q##r@@n%%f\\\\" + digits + "&&**{{}}$$" + digits
                          + "^^\r\nmascotAisatu[0]=hi##n@@f%%" + digits + "$$\r\nOption-intCmbBaloonFontSize=" + digits
                          + "\r\n");
    // The clock starts before the row runs, so the limit below covers the whole check.
    QElapsedTimer clock;
    clock.start();

    runRows({
        {"long numbers", true, {"check", "digits.mct"}, {}, 1, {},
         [&](const CliRun &r) {
             // The whole run, process start included, must end within 5 seconds.
             EXPECT_LT(clock.elapsed(), 5000);
             // None of them was taken: the greeting keeps image number 0.
             EXPECT_TRUE(r.out.contains("greeting 0: image number 0, but the page preloads no image\n"))
                 << r.out.toStdString();
         }},
        {"a picture linked out of its folder", true, {"check", "m/linked.mct"}, {}, 1, {},
         [&](const CliRun &r) {
             // The link out of its folder is reported the way generate would meet it, as a file
             // not copied beside the page.
             EXPECT_TRUE(r.out.contains(
                 "file mascot_hoyoyo.jpg: is a link that leads out of its folder, so it is not copied beside the page\n"))
                 << r.out.toStdString();
         }},
        {"the report into a full device", true, {"check", "s.mct"}, "/dev/full", 2, {LostOutput}, {}},
        {"the JSON report into a full device", true, {"check", "s.mct", "--json"}, "/dev/full", 2, {LostOutput}, {}},
    }, dir.path());
}

// --watch rebuilds as the author saves, keeps the last good page when the
// mascot file is caught half-written, and ends cleanly on Ctrl+C.
TEST_F(Cli, GenerateWatchRebuildsOnEverySave)
{
    ASSERT_EQ(cli({"sample", "-o", file("s.mct")}).exitCode, 0);
    QProcess watch;
    watch.setWorkingDirectory(dir.path());
    // Unlike cli(), this process runs on while the test changes its input.
    watch.start(QStringLiteral(KURUMI_CLI_PATH), {"generate", file("s.mct"), "-o", file("site"), "--watch"});
    QByteArray out;
    // Polls up to 100 times for 100 ms, about 10 seconds in all, adding stdout until the text has
    // appeared `count` times.
    const auto waitFor = [&](const QByteArray &text, int count) {
        for (int i = 0; i < 100 && out.count(text) < count; ++i) {
            watch.waitForReadyRead(100);
            out += watch.readAllStandardOutput();
        }
        return out.count(text) >= count;
    };
    // The program tells it is watching before anything is saved.
    ASSERT_TRUE(waitFor("watching", 1)) << out.toStdString();
    // An empty array when the page cannot be read, so a contains() check then fails.
    const auto page = [&] {
        QFile f(file("site/mascot.htm"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };

    // Saved by rename, as the editor saves.
    MascotProject p;
    readProject(file("s.mct"), p);
    p.mascotName = "Watched";
    ASSERT_TRUE(writeMascotFile(p, file("s.mct")));
    // The second "built in": the first build came at the start of watching, the second after the
    // save.
    ASSERT_TRUE(waitFor("built in", 2)) << out.toStdString();
    EXPECT_TRUE(page().contains("Watched"));

    // Overwritten in place with bytes that are no mascot file.
    put("s.mct", "half");
    // The bad save is reported and the page from the last good build is kept.
    ASSERT_TRUE(waitFor("the last good page stays", 1)) << out.toStdString();
    EXPECT_TRUE(page().contains("Watched"));

    ::kill(pid_t(watch.processId()), SIGINT);
    // SIGINT was sent just before; the process must end within 5 seconds, normally and with code
    // 0.
    ASSERT_TRUE(watch.waitForFinished(5000));
    out += watch.readAllStandardOutput();
    EXPECT_EQ(watch.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(watch.exitCode(), 0);
    // The program tells that it stopped.
    EXPECT_TRUE(out.contains("stopped"));
}

// "map" writes the scenario map by the ending of -o, DOT on stdout without
// it; "generate --start-scenario" takes a scenario number only.
TEST_F(Cli, MapAndTestPagesFromTheCommandLine)
{
    ASSERT_EQ(cli({"sample", "-o", file("a.mct")}).exitCode, 0);
    const CliRun dot = cli({"map", file("a.mct")});
    ASSERT_EQ(dot.exitCode, 0) << dot.err.toStdString();
    // Without -o the map is printed as DOT.
    EXPECT_TRUE(dot.out.startsWith("digraph scenarios {"));
    // The sample's scenario 1, with its label, width and fill colour exactly as written.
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
    // None of the refused runs wrote a file or made the site folder.
    EXPECT_FALSE(QFile::exists(file("m.gif")));
    EXPECT_FALSE(QFile::exists(file("site")));
}

// Graphviz is opened when the first map is laid out: when it cannot be, the
// map fails and says which library and why, and nothing is written.
TEST_F(Cli, AMapWithoutGraphvizSaysWhichLibraryIsMissing)
{
    ASSERT_EQ(cli({"sample", "-o", file("a.mct")}).exitCode, 0);
    QDir().mkpath(file("lib"));
    // A file that bears the library's name but is no library.
    QFile broken(file("lib/libcgraph.so.6"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a library");
    broken.close();
    const QByteArray before = qgetenv("LD_LIBRARY_PATH");
    // The dynamic loader looks in this folder first, so the map's run finds the broken file before
    // the real one.
    qputenv("LD_LIBRARY_PATH", QFile::encodeName(file("lib")));
    const CliRun r = cli({"map", file("a.mct"), "-o", file("m.svg")});
    // Put back at once, so only the map's run sees the changed path.
    qputenv("LD_LIBRARY_PATH", before);
    EXPECT_EQ(r.exitCode, 1);
    // The message says the map cannot be drawn because the library cannot be loaded, and names the
    // library.
    EXPECT_TRUE(r.err.contains(u"を読み込めないため、シナリオマップを描けません")) << r.err.toStdString();
    EXPECT_TRUE(r.err.contains(u"libcgraph.so.6")) << r.err.toStdString();
    // Failing to load the library leaves no output file.
    EXPECT_FALSE(QFile::exists(file("m.svg")));
}
