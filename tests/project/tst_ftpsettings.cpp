/*
 * Exercises the FTP settings file and the safe file-name helper against real files in a temporary
 * folder. Settings are written as CP932 text with CRLF endings, then loaded back. load takes the
 * last whole value of a key, ignores lines that start with a blank, and leaves a field as it was
 * when its key or the whole file is missing. save leaves the password empty, gives read and write
 * to the owner only, and fails under a missing folder.
 */
#include "testsupport.h"

#include "project/cp932.h"
#include "project/filenames.h"
#include "project/ftpsettings.h"

#include <QFile>
#include <QTemporaryDir>

TEST(FtpSettings, TakesTheLastValueOfItsKeyWholeAndSkipsEverythingElse)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("FTP.mct");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The third mascot-name line replaces the first and keeps everything after its first "=". The
    // fourth starts with a blank, so it changes nothing.
    file.write(Cp932::encode(u"[FTPData]\r\nstrFTPserver=ftp.example.com\r\nstrFTPMascotName=first\r\n"
                             u"strFTPMascotName=くるみ=2\r\n strFTPMascotName=spaced\r\n\r\n"));
    file.close();

    FtpSettings settings;
    ASSERT_TRUE(settings.load(path));
    EXPECT_EQ(settings.strFTPMascotName, "くるみ=2");

    // A missing file leaves the name as it was.
    EXPECT_FALSE(settings.load(dir.filePath("missing.mct")));
    EXPECT_EQ(settings.strFTPMascotName, "くるみ=2");
}

TEST(FileNames, AuthorsNamesStayInsideTheirFolder)
{
    EXPECT_EQ(safeFileName("mascot"), "mascot");
    // Only path separators become underscores. The dots stay, and with no separator left they name
    // no parent folder.
    EXPECT_EQ(safeFileName("../up"), ".._up");
    EXPECT_EQ(safeFileName("a\\b/c"), "a_b_c");
    EXPECT_EQ(safeFileName(""), "");
}

TEST(FtpSettings, WritesSevenLinesWithoutThePasswordForItsOwnerOnlyAndReadsThemBack)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("FTP.mct");
    FtpSettings settings;
    settings.strFTPserver = "ftp.example.com";
    settings.strFTPAccount = "くるみ";
    settings.strFTPPassword = "p@ss:w=rd";
    settings.strFTPMascotName = "mascot";
    ASSERT_TRUE(settings.save(path));

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Seven lines in all: the header, four keys with the password value left empty, then two empty
    // lines.
    EXPECT_EQ(file.readAll(), Cp932::encode(u"[FTPData]\r\nstrFTPserver=ftp.example.com\r\nstrFTPAccount=くるみ\r\n"
                                            u"strFTPPassword=\r\nstrFTPMascotName=mascot\r\n\r\n\r\n"));
    file.close();
    EXPECT_EQ(QFile::permissions(path), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser);

    FtpSettings read;
    ASSERT_TRUE(read.load(path));
    EXPECT_EQ(read.strFTPserver, settings.strFTPserver);
    EXPECT_EQ(read.strFTPAccount, settings.strFTPAccount);
    EXPECT_EQ(read.strFTPPassword, "");
    EXPECT_EQ(read.strFTPMascotName, "mascot");

    // An older file's password line is still read, "=" and all.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Plain ASCII with only a password key. This load shows a value read whole past its "=" and
    // shows every absent key left as it was.
    file.write("[FTPData]\r\nstrFTPPassword=old=pw\r\n");
    file.close();
    ASSERT_TRUE(read.load(path));
    EXPECT_EQ(read.strFTPPassword, "old=pw");
    EXPECT_EQ(read.strFTPserver, settings.strFTPserver) << "keys missing from the file keep their value";

    EXPECT_FALSE(settings.save(dir.filePath("missing/FTP.mct")));
}
