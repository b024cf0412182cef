#include "testsupport.h"

#include "common/safefile.h"
#include "project/mascotdocument.h"
#include "project/textlines.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <csignal>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/types.h>

namespace {

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Every reader takes only an existing regular file of sane size: a pipe
// without a writer, a device without end and a huge file are refused at
// once (a hang or a runaway read here would stop the test run).
TEST(FileInputs, OnlyRegularFilesOfSaneSizeAreRead)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath("pipe");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString huge = dir.filePath("huge.mct");
    {
        QFile file(huge);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(SafeFile::MaxInputSize + 1));  // sparse: no disk is used
    }
    const QString plain = dir.filePath("plain.mct");
    writeFile(plain, "mascotName=x\r\n");
    const QString linked = dir.filePath("linked.mct");
    ASSERT_TRUE(QFile::link(plain, linked));

    const struct
    {
        QString path;
        bool read;
        const char *reason;
    } cases[] = {
        {fifo, false, "not a regular file"},
        {QStringLiteral("/dev/zero"), false, "not a regular file"},
        {dir.path(), false, "not a regular file"},
        {huge, false, "larger than 256 MB"},
        {dir.filePath("missing.mct"), false, "No such file"},
        {plain, true, ""},
        {linked, true, ""},
    };
    for (const auto &c : cases) {
        QByteArray bytes;
        QString reason;
        EXPECT_EQ(SafeFile::readInput(c.path, bytes, &reason), c.read) << c.path.toStdString();
        EXPECT_TRUE(reason.contains(QLatin1String(c.reason))) << c.path.toStdString() << reason.toStdString();

        // The mapped read takes and refuses the same files, for the same
        // reasons, and holds the same bytes.
        SafeFile::InputBytes mapped;
        QString mappedReason;
        EXPECT_EQ(mapped.open(c.path, &mappedReason), c.read) << c.path.toStdString();
        EXPECT_EQ(mappedReason, reason) << c.path.toStdString();
        EXPECT_EQ(mapped.bytes(), bytes) << c.path.toStdString();

        // The document says which file and why, and keeps what it had.
        MascotDocument document;
        document.project().mascotName = QStringLiteral("前のまま");
        QString error;
        EXPECT_EQ(document.open(c.path, &error), c.read) << c.path.toStdString();
        if (!c.read) {
            EXPECT_TRUE(error.contains(QDir::toNativeSeparators(c.path))) << error.toStdString();
            EXPECT_EQ(document.project().mascotName, "前のまま");
        }
    }
}

// The mapped read of a file whose size the system does not give (it says
// 0) still reads it whole; one refused after a taken one holds nothing, and
// a link is refused where the caller asks.
TEST(FileInputs, MappedReadKeepsWhatTheReadKeeps)
{
    QTemporaryDir dir;
    QByteArray status;
    ASSERT_TRUE(SafeFile::readInput(QStringLiteral("/proc/self/limits"), status));
    ASSERT_FALSE(status.isEmpty());
    SafeFile::InputBytes mapped;
    ASSERT_TRUE(mapped.open(QStringLiteral("/proc/self/limits")));
    EXPECT_EQ(mapped.bytes(), status);

    const QString empty = dir.filePath("empty.mct");
    writeFile(empty, {});
    ASSERT_TRUE(mapped.open(empty));
    EXPECT_TRUE(mapped.bytes().isEmpty());

    const QString plain = dir.filePath("plain.mct");
    writeFile(plain, "mascotName=x\r\n");
    const QString linked = dir.filePath("linked.mct");
    ASSERT_TRUE(QFile::link(plain, linked));
    ASSERT_TRUE(mapped.open(plain));
    EXPECT_EQ(mapped.bytes(), "mascotName=x\r\n");
    QString reason;
    EXPECT_FALSE(mapped.open(linked, &reason, SafeFile::MaxInputSize, SafeFile::RefuseLinks));
    EXPECT_FALSE(reason.isEmpty());
    EXPECT_TRUE(mapped.bytes().isEmpty());
}

// A write lands inside its folder or not at all: a link there (at the file
// or on the way to it) that leads elsewhere is refused; links that stay
// inside are fine.
TEST(FileInputs, WritesThroughLinksOutOfTheFolderAreRefused)
{
    QTemporaryDir dir;
    const QString site = dir.filePath("site");
    const QString outside = dir.filePath("outside");
    ASSERT_TRUE(QDir().mkpath(site + "/inner"));
    ASSERT_TRUE(QDir().mkpath(outside));
    writeFile(outside + "/private.htm", "mine");
    ASSERT_TRUE(QFile::link(outside + "/private.htm", site + "/mascot.htm"));
    ASSERT_TRUE(QFile::link(outside, site + "/pics"));
    ASSERT_TRUE(QFile::link(outside + "/nothing-yet", site + "/dangling.htm"));
    ASSERT_TRUE(QFile::link(site + "/inner", site + "/here"));

    const struct
    {
        const char *name;
        bool inside;
    } cases[] = {
        {"mascot.htm", false},      // the file is a link out
        {"pics/a.png", false},      // a folder on the way is one
        {"pics/new/a.png", false},  // and the folders below it do not exist yet
        {"dangling.htm", false},    // a link to nothing still leads out
        {"page.htm", true},
        {"new/deeper/a.png", true},
        {"here/a.png", true},       // a link within the folder
    };
    for (const auto &c : cases)
        EXPECT_EQ(SafeFile::landsInside(QDir(site).filePath(QLatin1String(c.name)), site), c.inside) << c.name;
    EXPECT_EQ(fileBytes(outside + "/private.htm"), "mine");
}

// A file written in parts replaces the old one only when every part was
// written: a part the system refuses (here: beyond the file size limit)
// leaves the old file whole and nothing beside it, and the producer learns
// of it at once.
TEST(FileOutputs, APartThatFailsLeavesTheOldFileWhole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("out.mct");
    writeFile(path, "old");
    const QByteArray part(96 * 1024, 'a');
    const auto produce = [&part](QList<bool> &taken) {
        return [&part, &taken](const SafeFile::PartSink &sink) {
            for (int i = 0; i < 3; ++i)
                taken.append(sink(part));
        };
    };

    QList<bool> taken;
    ASSERT_TRUE(SafeFile::writeParts(path, produce(taken)));
    EXPECT_EQ(taken, QList<bool>({true, true, true}));
    EXPECT_EQ(fileBytes(path), part + part + part);

    writeFile(path, "old");
    rlimit before {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    rlimit limited = before;
    limited.rlim_cur = 128 * 1024;
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);  // the write fails instead
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    taken.clear();
    QString reason;
    const bool written = SafeFile::writeParts(path, produce(taken), &reason);
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(written);
    EXPECT_FALSE(reason.isEmpty());
    EXPECT_EQ(taken, QList<bool>({true, false, false}));
    EXPECT_EQ(fileBytes(path), "old");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"out.mct"});
}
