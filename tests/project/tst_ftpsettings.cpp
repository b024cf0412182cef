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
    EXPECT_EQ(safeFileName("../up"), ".._up");
    EXPECT_EQ(safeFileName("a\\b/c"), "a_b_c");
    EXPECT_EQ(safeFileName(""), "");
}
