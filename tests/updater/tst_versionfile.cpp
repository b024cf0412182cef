// The version and date of a program file read from its bytes, and the
// update source read from the settings file.

#include "updater/updatesource.h"
#include "updater/versionfile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        ADD_FAILURE() << "cannot write " << path.toStdString();
    return path;
}

} // namespace

TEST(VersionFile, FormatsTheFileVersionAsTheWindowShowsIt)
{
    const struct { const char *version; const char *text; } cases[] = {
        {"0.4000.0.3", "0.4000.3"},
        {"1.2.3.4", "1.02.196612"},       // the last two parts are one 32-bit number
        {"65535.65535.65535.65535", "65535.65535.4294967295"},
        {"0.4000.0", ""},                 // three parts
        {"0.4000.0.3.1", ""},
        {"0.70000.0.3", ""},              // a part beyond 16 bits
        {"0..0.3", ""},
        {"0.+4.0.3", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(VersionFile::versionText(QString::fromLatin1(c.version)), QString::fromLatin1(c.text)) << c.version;
}

TEST(VersionFile, FindsTheTagInTheFileBytes)
{
    QTemporaryDir dir;
    const QByteArray tag("KURUMI_VERSION=0.4000.0.3");
    // Cut by the edge of the first megabyte the file is read in.
    QByteArray straddling(1 << 20, 'x');
    straddling.replace((1 << 20) - 20, tag.size(), tag);
    straddling.append(QByteArray(100, '\0'));
    const struct { const char *name; QByteArray bytes; const char *text; } cases[] = {
        {"plain", QByteArray("\x7f" "ELF....") + tag + '\0', "0.4000.3"},
        // The reading program's own search text, with no version after it.
        {"searchtextfirst", QByteArray("KURUMI_VERSION=\0", 16) + tag + '\0', "0.4000.3"},
        {"atend", tag, "0.4000.3"},
        {"straddling", straddling, "0.4000.3"},
        {"notag", QByteArray("a program without its tag"), "バージョンを取得できません。"},
        {"badtag", QByteArray("KURUMI_VERSION=0.4000.x"), "バージョンを取得できません。"},
        {"empty", QByteArray(), "バージョンを取得できません。"},
    };
    for (const auto &c : cases) {
        const QString path = writeFile(dir, QString::fromLatin1(c.name), c.bytes);
        EXPECT_EQ(VersionFile::fileVersionText(path), QString::fromUtf8(c.text)) << c.name;
    }
    EXPECT_EQ(VersionFile::fileVersionText(dir.filePath("missing")), QStringLiteral("バージョンを取得できません。"));
    EXPECT_TRUE(VersionFile::fileDateText(dir.filePath("missing")).isEmpty());
    EXPECT_FALSE(VersionFile::fileDateText(dir.filePath("plain")).isEmpty());
}

TEST(VersionFile, TheBuiltProgramsCarryTheirTag)
{
    for (const char *program : {"Kurumi", "KurumiFTP"})
        EXPECT_EQ(VersionFile::fileVersion(QDir(QStringLiteral(KURUMI_BIN_DIR)).filePath(QLatin1String(program))),
                  QStringLiteral("0.4000.0.3"))
            << program;
}

TEST(UpdateSource, ReadsTheSettingsFileBesideTheProgram)
{
    QTemporaryDir dir;
    // Any line ends; keys outside [Update] are not taken; the password
    // keeps its "=" and blanks.
    const QString path = writeFile(dir, "KurumiFTP.ini",
                                   "[Other]\nServer=elsewhere\n[Update]\r\nServer= 127.0.0.1:2121 \r\nUser=kurumi\n"
                                   "Password=p@ss:w=rd \nRemotePath=/pub/kurumi/KurumiSetup.run\nPublicKey=AAAA\n");
    UpdateSource source;
    QString error;
    ASSERT_TRUE(readUpdateSource(path, source, &error)) << error.toStdString();
    EXPECT_EQ(source.server, "127.0.0.1:2121");
    EXPECT_EQ(source.password, "p@ss:w=rd ");
    EXPECT_EQ(source.url(), "ftp://kurumi:p@ss:w=rd @127.0.0.1:2121");
    EXPECT_EQ(source.remoteFolder(), "/pub/kurumi");
    EXPECT_EQ(source.remoteName(), "KurumiSetup.run");
    EXPECT_EQ(source.publicKey, "AAAA");

    UpdateSource top;
    top.remotePath = QStringLiteral("/KurumiSetup.run");
    EXPECT_EQ(top.remoteFolder(), "/");
    top.remotePath = QStringLiteral("KurumiSetup.run");
    EXPECT_EQ(top.remoteFolder(), "");

    UpdateSource none;
    const QString noServer = writeFile(dir, "none.ini", "[Update]\nRemotePath=/pub/a.run\n");
    EXPECT_FALSE(readUpdateSource(noServer, none, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(readUpdateSource(dir.filePath("missing.ini"), none));

    // The build writes its configured source beside the programs.
    UpdateSource built;
    EXPECT_TRUE(readUpdateSource(QDir(QStringLiteral(KURUMI_BIN_DIR)).filePath("KurumiFTP.ini"), built));
}
