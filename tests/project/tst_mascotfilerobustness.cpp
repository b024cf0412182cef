/*
 * Feeds tens of thousands of generated lines into a MascotFileReader and checks three things: the
 * scenario it writes into moves only on dictionary headers, the project it builds is stable after
 * one save and reload, and huge, binary or missing files are handled. written() saves a project to
 * a temporary .mct file and returns its bytes. linesOf() turns those bytes back into lines.
 * LineMaker makes new lines from a fixed-seed generator, half of them mutated lines of the saved
 * sample, so every run sees the same lines.
 */
#include "testsupport.h"

#include "project/cp932.h"
#include "project/mascotfile.h"
#include "project/mascotproject.h"
#include "project/sampleproject.h"
#include "project/textlines.h"

#include <QFile>
#include <QTemporaryDir>
#include <random>

namespace {

// The temporary directory is removed when this returns, so the file is read before that. A failed
// write or open only records a failure, and the bytes read so far (possibly none) are still
// returned.
QByteArray written(const MascotProject &p)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("m.mct"));
    EXPECT_TRUE(writeMascotFile(p, path));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

QStringList linesOf(const QByteArray &bytes)
{
    // The whole file is decoded before it is split, the order the reader's own lines are checked
    // against.
    return TextLines::split(Cp932::decode(bytes));
}

class LineMaker
{
public:
    explicit LineMaker(const QStringList &seeds) : m_seeds(seeds) {}

    // Cases 0, 1 and 2 each come up one time in six; the default takes the values 3 to 5, so half
    // of all lines are mutated seeds. Case 2 gives numbers from -10 to 129 (0..139 minus 10),
    // including negative ones.
    QString next()
    {
        switch (pick(6)) {
        case 0:
            return randomText(pick(40));
        case 1:
            return Cp932::decode(randomBytes(pick(60)));
        case 2:
            return QStringLiteral("[mascotDictionary,SinarioNo=%1]").arg(int(pick(140)) - 10);
        default:
            return mutated(m_seeds[pick(m_seeds.size())]);
        }
    }

private:
    // Returns a value in [0, n); n of zero or less gives 0, so the modulo never divides by zero.
    quint32 pick(qsizetype n) { return n <= 0 ? 0 : m_random() % quint32(n); }

    QString randomText(int length)
    {
        // Mixes delimiter characters, digits, letters of key names, a line break and full-width
        // characters, so random text can look like parts of real lines.
        static const QString alphabet = QStringLiteral("[]=#@%\\&*{}$^-0123456789Listmascot ImageAisatuMatiuke\n（＾＾");
        QString s;
        for (int i = 0; i < length; ++i)
            s += alphabet[pick(alphabet.size())];
        return s;
    }

    QByteArray randomBytes(int length)
    {
        QByteArray b;
        for (int i = 0; i < length; ++i)
            b += char(m_random());
        return b;
    }

    QString mutated(QString line)
    {
        // One to four edits, each at a position from 0 to the line's length. Removing or
        // truncating at the end changes nothing; mid() clamps, so copying from near the end copies
        // fewer than the 12 characters drawn.
        for (int steps = 1 + int(pick(4)); steps > 0; --steps) {
            const qsizetype at = pick(line.size() + 1);
            switch (pick(5)) {
            case 0:
                line.insert(at, randomText(1 + int(pick(3))));
                break;
            case 1:
                line.remove(at, 1 + pick(4));
                break;
            case 2:
                line.insert(at, line.mid(pick(line.size() + 1), pick(12)));
                break;
            case 3:
                line.truncate(at);
                break;
            default:
                // A replacement needs a character to replace, so at == size is skipped.
                if (at < line.size())
                    line[at] = randomText(1)[0];
            }
        }
        return line;
    }

    QStringList m_seeds;
    // Fixed seed: every run sees the same 40000 lines.
    std::mt19937 m_random{424242};
};

} // namespace

// Mutated lines of a real file and random ones: the reader never leaves its
// slots, only headers move the scenario, and whatever it made of them is
// stable after one save and reload, with nothing left to report.
TEST(MascotFileRobustness, MutatedAndRandomLinesLeaveAConsistentProject)
{
    MascotProject sample;
    loadSampleProject(sample, QDate(2003, 4, 5));
    QStringList seeds;
    // Every non-empty line of the sample as written becomes a seed for mutation.
    for (const QString &line : linesOf(written(sample))) {
        if (!line.isEmpty())
            seeds << line;
    }
    LineMaker maker(seeds);

    MascotProject p;
    MascotFileReader reader;
    for (int i = 0; i < 40000; ++i) {
        const QString line = maker.next();
        // The scenario is taken before each single line, so only that line's effect is judged.
        const int before = reader.currentScenario();
        reader.readLines(p, {line});
        if (!line.startsWith(QLatin1String("[mascotDic"))) {
            ASSERT_EQ(reader.currentScenario(), before) << line.toStdString();
        }
    }

    MascotProject once;
    // The result is written and read into an empty project. Once this has happened, a second write
    // must give the same bytes as the first.
    MascotFileReader().readLines(once, linesOf(written(p)));
    EXPECT_TRUE(valuesNotKept(once).isEmpty()) << valuesNotKept(once).join(u'\n').toStdString();
    MascotProject twice;
    const QByteArray second = written(once);
    MascotFileReader().readLines(twice, linesOf(second));
    EXPECT_EQ(written(twice), second);
    EXPECT_FALSE(p.sameContent(MascotProject()));   // the lines did reach the project
}

// Files that are no mascot files at all: long lines full of delimiters, a
// great many lines, binary data. Cost stays linear, so these finish quickly.
TEST(MascotFileRobustness, HugeAndBinaryFilesAreReadWithoutHarm)
{
    MascotProject p;
    MascotFileReader reader;

    // Eight characters plus 400000 copies of ten delimiters: about four million characters.
    QString longLine = QStringLiteral("List[0]=");
    for (int i = 0; i < 400000; ++i)
        longLine += QStringLiteral("#@%\\&*{$^");
    reader.readLines(p, {longLine, QStringLiteral("mascotName=") + longLine});
    // The name keeps the whole long line, delimiters and all.
    EXPECT_EQ(p.mascotName, longLine);

    QStringList many;
    many.reserve(1000000);
    for (int i = 0; i < 1000000; ++i)
        many << QStringLiteral("List[%1]=q##r@@g%%f\\\\1&&a**m{{o}}c$$%2^^").arg(i % 120).arg(i % 7);
    reader.readLines(p, many);
    // The reader is expected to take everything before the first delimiter pair as the question,
    // giving "q".
    EXPECT_EQ(p.entry(0, 100).toi, QStringLiteral("q"));

    std::mt19937 random(99);
    // 4 << 20 is 4,194,304 random bytes.
    QByteArray binary(4 << 20, '\0');
    for (char &c : binary)
        c = char(random());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("binary.mct"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(binary);
    f.close();
    // A readable file counts as read even when nothing in it is a mascot line.
    EXPECT_TRUE(reader.readMascotFile(p, path));

    QString error;
    // Only a file that cannot be opened fails, and it fills the error text.
    EXPECT_FALSE(reader.readMascotFile(p, dir.filePath(QStringLiteral("missing.mct")), &error));
    EXPECT_FALSE(error.isEmpty());
}
