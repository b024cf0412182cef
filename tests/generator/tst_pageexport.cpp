#include "testsupport.h"

#include "generator/pageexport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

void writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
}

} // namespace

TEST(PageExport, NamesThatWouldLeaveTheFolderGetNoPath)
{
    const std::pair<const char *, const char *> cases[] = {
        {"face.png", "/out/face.png"},
        {"img/face.png", "/out/img/face.png"},
        {"img\\face.png", "/out/img/face.png"},
        {"./face.png", "/out/./face.png"},
        {"", ""},
        {"/etc/passwd", ""},
        {"\\\\server\\share\\a.png", ""},
        {"C:\\pics\\a.png", ""},
        {"../a.png", ""},
        {"img/../../a.png", ""},
        {"img\\..\\a.png", ""},
    };
    for (const auto &[name, expected] : cases)
        EXPECT_EQ(PageExport::pathInside("/out", QString::fromUtf8(name)), QString::fromUtf8(expected)) << name;
}

TEST(PageExport, CopiesFromTheFirstFolderThatHoldsEachFile)
{
    QTemporaryDir dir;
    const QString beside = dir.filePath("beside"), app = dir.filePath("app"), target = dir.filePath("out");
    writeFile(beside + "/face.png", "beside");
    writeFile(app + "/face.png", "app");
    writeFile(app + "/orange.mid", "tune");
    writeFile(beside + "/img/sub.png", "sub");
    writeFile(target + "/old.png", "already there");
    writeFile(app + "/old.png", "the program's sample");  // never over the author's own
    writeFile(dir.filePath("secret.png"), "outside");  // reachable as ../secret.png from beside
    writeFile(target + "/face.png", "stale copy");
    // Links: one out of its folder (as an unpacked archive may carry), one
    // within it, and one in the target that would lead a copy elsewhere.
    ASSERT_TRUE(QFile::link("../secret.png", beside + "/private.png"));
    writeFile(app + "/private.png", "app");  // the link is refused, not passed over
    writeFile(beside + "/real.png", "real");
    ASSERT_TRUE(QFile::link("real.png", beside + "/alias.png"));
    writeFile(beside + "/through.png", "through");
    ASSERT_TRUE(QFile::link("../secret.png", target + "/through.png"));

    const auto result = PageExport::copyRequiredFiles(
        {"face.png", "orange.mid", "img\\sub.png", "face.png", "", "old.png", "gone.png", "../secret.png",
         "private.png", "alias.png", "through.png"},
        {beside, target, app}, target);

    EXPECT_EQ(result.copied, QStringList({"face.png", "orange.mid", "img\\sub.png", "alias.png"}));
    EXPECT_EQ(result.missing, QStringList({"gone.png"}));
    EXPECT_EQ(result.refused, QStringList({"../secret.png"}));
    EXPECT_EQ(result.linkedOutside, QStringList({"private.png"}));
    ASSERT_EQ(result.failed.size(), 1);
    EXPECT_EQ(result.failed[0].name, "through.png");
    EXPECT_EQ(readFile(target + "/face.png"), "beside");
    EXPECT_EQ(readFile(target + "/orange.mid"), "tune");
    EXPECT_EQ(readFile(target + "/img/sub.png"), "sub");
    EXPECT_EQ(readFile(target + "/old.png"), "already there");
    EXPECT_EQ(readFile(target + "/alias.png"), "real");
    EXPECT_FALSE(QFileInfo::exists(target + "/private.png"));
    EXPECT_EQ(readFile(dir.filePath("secret.png")), "outside");

    // Generating into the mascot file's own folder copies nothing over itself.
    const auto again = PageExport::copyRequiredFiles({"face.png"}, {target}, target);
    EXPECT_TRUE(again.copied.isEmpty());
    EXPECT_TRUE(again.missing.isEmpty());
    EXPECT_EQ(readFile(target + "/face.png"), "beside");
}

// Every run copies every picture again; one the folder holds already with
// the same bytes is left as it is (no write, no sync), and one that differs
// in its bytes only, at the same size, is still replaced.
TEST(PageExport, AFileTheTargetHoldsAlreadyIsNotWrittenAgain)
{
    QTemporaryDir dir;
    const QString source = dir.filePath("src"), target = dir.filePath("out");
    writeFile(source + "/same.png", "same bytes");
    writeFile(source + "/edited.png", "new bytes!");
    writeFile(target + "/same.png", "same bytes");
    writeFile(target + "/edited.png", "old bytes!");
    // A file written again is a new file (written beside and renamed over
    // the old one), with an inode of its own.
    const auto inode = [](const QString &path) {
        struct stat info {};
        return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : ino_t(0);
    };
    const ino_t same = inode(target + "/same.png");
    const ino_t edited = inode(target + "/edited.png");

    const auto result = PageExport::copyRequiredFiles({"same.png", "edited.png"}, {source, target}, target);

    EXPECT_EQ(result.unchanged, QStringList({"same.png"}));
    EXPECT_EQ(result.copied, QStringList({"edited.png"}));
    EXPECT_TRUE(result.failed.isEmpty());
    EXPECT_EQ(readFile(target + "/edited.png"), "new bytes!");
    EXPECT_EQ(readFile(target + "/same.png"), "same bytes");
    EXPECT_EQ(inode(target + "/same.png"), same);
    EXPECT_NE(inode(target + "/edited.png"), edited);
}
