#include "mascotfile.h"

#include "cp932.h"
#include "linekeys.h"
#include "listends.h"
#include "mascotlines.h"
#include "mascotproject.h"
#include "numberconv.h"
#include "textlines.h"

#include "common/safefile.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <system_error>
#include <thread>
#include <vector>

using namespace MascotLines;

namespace {

// Short files are padded to this many lines, as every file written so far
// has been; a larger project is written whole.
constexpr int PaddedLines = 3001;

const QLatin1String OptionPrefix("Option-");

bool hasLineBreak(QStringView value)
{
    return value.contains(u'\r') || value.contains(u'\n');
}

// A value on one line. The page puts greetings and replies into script
// strings, where the escape "\n" is a line break, so their breaks become
// that escape and the page stays the same after a reload. In every other
// value a line break would end the line and let the rest be read as a line
// of its own; it becomes a blank and the save reports it.
QString onOneLine(const QString &value, bool scriptText)
{
    if (!hasLineBreak(value))
        return value;
    const QString breakAs = scriptText ? QStringLiteral("\\n") : QStringLiteral(" ");
    QString out = value;
    out.replace(QLatin1String("\r\n"), breakAs);
    out.replace(u'\r', breakAs);
    out.replace(u'\n', breakAs);
    return out;
}

// A value may not hold the doubled delimiter that closes it, nor end in its
// character: the reader would end the field there and take the rest for the
// next field, and an emptied question would end its list on the next save.
// Those characters are written in their full-width form, which no delimiter
// uses, so only this value changes (and the save says so).
QString clearOfCloser(const QString &value, const char *closer)
{
    const QChar c = QLatin1Char(closer[0]);
    // Most values hold no such character: hand them back without a copy.
    if (!value.contains(c))
        return value;
    QString out = value;
    for (qsizetype i = 0; i < out.size(); ++i) {
        if (out[i] != c)
            continue;
        qsizetype end = i;
        while (end < out.size() && out[end] == c)
            ++end;
        if (end - i >= 2 || end == out.size()) {
            for (qsizetype k = i; k < end; ++k)
                out[k] = QChar(c.unicode() + 0xFEE0);
        }
        i = end - 1;
    }
    return out;
}

// Where the assembled lines go. Each line comes in pieces (begin, text,
// end), so the file's bytes are encoded straight from the values, with no
// line or list of lines in between. `text` says whether the piece is known
// to encode whole: only then does the check skip its own search for
// characters the code page lacks.
struct LinesSink
{
    QStringList lines;
    QString line;

    void begin(qsizetype size) { line.reserve(size); }
    bool text(QStringView piece)
    {
        line.append(piece);
        return false;
    }
    void ascii(QLatin1String piece) { line.append(piece); }
    void end() { lines.append(std::exchange(line, QString())); }
    qsizetype count() const { return lines.size(); }
};

// The file's bytes, handed on a part at a time: they are never all held.
struct BytesSink
{
    explicit BytesSink(const SafeFile::PartSink *part) : out(part) {}

    SafeFile::PartBuffer out;
    qsizetype lines = 0;

    void begin(qsizetype) {}
    bool text(QStringView piece)
    {
        bool whole = true;
        out.endAt(Cp932::encode(piece, out.room(2 * piece.size()), &whole));
        return whole;
    }
    // The delimiters: ASCII, which the code page keeps as it is.
    void ascii(QLatin1String piece) { out.append(piece.data(), piece.size()); }
    void end()
    {
        out.append("\r\n", 2);
        out.handOverFull();
        ++lines;
    }
    qsizetype count() const { return lines; }
};

// Only the check: notKeptValues wants no lines.
struct NoSink
{
    qsizetype lines = 0;

    void begin(qsizetype) {}
    bool text(QStringView) { return false; }
    void ascii(QLatin1String) {}
    void end() { ++lines; }
    qsizetype count() const { return lines; }
};

// Builds the lines of the file and, when asked, notes every value that
// would not come back whole from them.
template <typename Sink>
class LineAssembler
{
public:
    LineAssembler(Sink &sink, QList<NotKeptValue> *notKept) : m_sink(sink), m_notKept(notKept) {}

    void add(QStringView line)
    {
        m_sink.begin(line.size());
        m_sink.text(line);
        m_sink.end();
    }

    qsizetype lineCount() const { return m_sink.count(); }

    // "key=value" (profile and options), and the startup window lines, whose
    // value is the rest of the line. `place` gives the words that name the
    // value; they are made only for a value that is reported.
    template <typename Place>
    void keyValue(const QString &key, const QString &value, const Place &place, const NotKeptValue &at)
    {
        const bool broken = hasLineBreak(value);
        const QString written = broken ? onOneLine(value, false) : value;
        m_sink.begin(key.size() + 1 + written.size());
        m_sink.text(key);
        m_sink.ascii(QLatin1String("="));
        const bool whole = m_sink.text(written);
        m_sink.end();
        if (m_notKept)
            check(place, at, value, broken, whole, false);
    }

    template <typename Slot, std::size_t N, typename Place>
    void listLine(const QString &head, const Slot &slot, const ListField<Slot> (&fields)[N], const Place &place,
                  const NotKeptValue &at)
    {
        std::array<QString, N> values;
        std::array<bool, N> broken;
        std::array<QString, N> flat;
        std::array<QString, N> written;
        qsizetype size = head.size();
        for (std::size_t f = 0; f < N; ++f) {
            values[f] = valueOf(slot, fields[f]);
            broken[f] = hasLineBreak(values[f]);
            flat[f] = broken[f] ? onOneLine(values[f], fields[f].scriptText) : values[f];
            written[f] = clearOfCloser(flat[f], fields[f].closer);
            size += written[f].size() + 2;
        }
        std::array<bool, N> whole;
        m_sink.begin(size);
        m_sink.text(head);
        for (std::size_t f = 0; f < N; ++f) {
            whole[f] = m_sink.text(written[f]);
            m_sink.ascii(QLatin1String(fields[f].closer));
        }
        m_sink.end();
        if (!m_notKept)
            return;
        // A field without its closer's character reads back as written (the
        // first doubled character after it is its closer): the line is made
        // again and split only when a field holds one.
        const bool mayClash = std::any_of(std::begin(fields), std::end(fields), [&](const ListField<Slot> &field) {
            const QLatin1String closer(field.closer);
            return closer.size() != 2 || closer[0] != closer[1]
                || written[std::size_t(&field - fields)].contains(QLatin1Char(closer[0]));
        });
        QString line;
        std::array<std::optional<QStringView>, N> readBack;
        if (mayClash) {
            line.reserve(size);
            line.append(head);
            for (std::size_t f = 0; f < N; ++f)
                line.append(written[f]).append(QLatin1String(fields[f].closer));
            readBack = splitFields(QStringView(line), fields);
        }
        for (std::size_t f = 0; f < N; ++f) {
            const bool clashes = written[f] != flat[f] || (mayClash && readBack[f] != QStringView(written[f]));
            const auto fieldPlace = [&] {
                return place() + QStringLiteral("「%1」").arg(QString::fromUtf8(fields[f].label));
            };
            check(fieldPlace, at, values[f], broken[f] && !fields[f].scriptText, whole[f], clashes, fields[f].name,
                  fields[f].label);
        }
    }

private:
    // `field` and `label`, when given, name the slot's field of a reported
    // value as the model and as the windows do. `encodes` is true when the
    // value is known to encode whole already.
    template <typename Place>
    void check(const Place &place, const NotKeptValue &where, const QString &value, bool lineBreak, bool encodes,
               bool clashes, const char *field = nullptr, const char *label = nullptr)
    {
        // The common case, a value that comes back whole, costs no search
        // and no copy.
        if (!lineBreak && !clashes && (encodes || Cp932::canEncode(value)))
            return;
        NotKeptValue at = where;
        QStringList reasons;
        if (lineBreak) {
            at.reasons |= NotKeptValue::LineBreak;
            reasons << QStringLiteral("改行は保存できないため空白にして保存します");
        }
        if (clashes) {
            at.reasons |= NotKeptValue::Delimiter;
            reasons << QStringLiteral("区切りの記号（##、@@ など）と重なる文字は全角にして保存します");
        }
        if (!encodes && !Cp932::canEncode(value))
            at.unencodable = Cp932::unencodable(value);
        if (!at.unencodable.isEmpty()) {
            at.reasons |= NotKeptValue::Unencodable;
            reasons << QStringLiteral("Shift_JISにない文字「%1」は「?」として保存されます").arg(at.unencodable);
        }
        if (reasons.isEmpty())
            return;
        if (field)
            at.field = QLatin1String(field);
        if (label)
            at.label = QString::fromUtf8(label);
        at.what = reasons.join(QStringLiteral("。"));
        at.description = place() + QStringLiteral("：") + at.what;
        m_notKept->append(at);
    }

    Sink &m_sink;
    QList<NotKeptValue> *m_notKept;
};

QString scalarText(const MascotProject &project, const ScalarField &field)
{
    return field.text ? project.*field.text : QString::number(project.*field.number);
}

using Where = NotKeptValue::Where;

// Where a value lives, for notKeptValues.
NotKeptValue at(Where where, int index = 0, const QString &field = QString(), int scenario = 0)
{
    NotKeptValue v;
    v.where = where;
    v.scenario = scenario;
    v.index = index;
    v.field = field;
    return v;
}

template <typename Sink>
void assembleLines(const MascotProject &p, Sink &sink, QList<NotKeptValue> *notKept)
{
    LineAssembler<Sink> a(sink, notKept);
    const auto index = [](const char *key, int i) {
        return QLatin1String(key) + u'[' + QString::number(i) + QLatin1String("]=");
    };

    a.add(QStringLiteral("[mascotPlofile]"));
    for (const ScalarField &f : profileFields()) {
        const QString key = QLatin1String(f.key);
        a.keyValue(key, scalarText(p, f), [&] { return QStringLiteral("「%1」").arg(key); },
                   at(Where::Profile, 0, key));
    }
    a.add({});

    a.add(QStringLiteral("[mascotGazou]"));
    for (int i = 0; i < ListEnds::imagesByName(p); ++i)
        a.listLine(index("mascotImage", i), p.mascotImage[i], imageFields,
                   [i] { return QStringLiteral("画像%1").arg(i); }, at(Where::Image, i));
    a.add({});

    // A startup window line has no closing delimiter: its value is the rest
    // of the line, so only "mascotTitle[i]" stands before the "=".
    a.add(QStringLiteral("[mascotKidouWindow]"));
    for (int i = 0; i < ListEnds::textLines(p.mascotTitle); ++i) {
        const QString key = QStringLiteral("mascotTitle[%1]").arg(i);
        a.keyValue(key, p.mascotTitle[i], [i] { return QStringLiteral("起動時のウインドウ%1行目").arg(i); },
                   at(Where::StartupLine, i));
    }
    a.add({});

    a.add(QStringLiteral("[mascotMatiuke]"));
    for (int i = 0; i < ListEnds::textLines(p.mascotMatiuke); ++i)
        a.listLine(index("mascotMatiuke", i), p.mascotMatiuke[i], waitingMenuFields,
                   [i] { return QStringLiteral("待ち受けメニュー%1行目").arg(i); }, at(Where::WaitingMenuLine, i));
    a.add({});

    a.add(QStringLiteral("[mascotAisatu]"));
    for (int i = 0; i < ListEnds::greetings(p); ++i)
        a.listLine(index("mascotAisatu", i), p.mascotAisatu[i], greetingFields,
                   [i] { return QStringLiteral("挨拶%1").arg(i); }, at(Where::Greeting, i));
    a.add({});

    for (int n = 0; n < ListEnds::scenarios(p, ListEnds::FileScenarios); ++n) {
        a.add(QStringLiteral("[mascotDictionary,SinarioNo=%1]").arg(n));
        const Sinario &s = p.scenario(n);
        for (int k = 0; k < ListEnds::entries(s, ListEnds::FileEntries); ++k)
            a.listLine(index("List", k), s[k], entryFields,
                       [n, k] { return QStringLiteral("シナリオ%1の%2行目").arg(n).arg(k); },
                       at(Where::Entry, k, QString(), n));
        a.add({});
    }

    a.add(QStringLiteral("[mascotOption]"));
    for (const ScalarField &f : optionFields()) {
        const QString key = QLatin1String(f.key);
        a.keyValue(OptionPrefix + key, scalarText(p, f),
                   [&] { return QStringLiteral("オプション「%1」").arg(key); }, at(Where::Option, 0, key));
    }
    a.add({});

    while (a.lineCount() < PaddedLines)
        a.add({});
}

QStringList descriptions(const QList<NotKeptValue> &values)
{
    QStringList out;
    for (const NotKeptValue &v : values)
        out.append(v.description);
    return out;
}

} // namespace

namespace {

template <typename Sink>
void assemble(const MascotProject &p, Sink &sink, QStringList *notKept)
{
    if (!notKept) {
        assembleLines(p, sink, nullptr);
        return;
    }
    QList<NotKeptValue> values;
    assembleLines(p, sink, &values);
    notKept->append(descriptions(values));
}

} // namespace

QStringList mascotFileLines(const MascotProject &p, QStringList *notKept)
{
    LinesSink sink;
    assemble(p, sink, notKept);
    return std::move(sink.lines);
}

void writeMascotParts(const MascotProject &p, const SafeFile::PartSink &part, QStringList *notKept)
{
    BytesSink sink(&part);
    assemble(p, sink, notKept);
    sink.out.finish();
}

namespace {

// Reads one list line into its slot; an index outside the slots, or not a
// number, leaves the line unread, and so does every field that cannot be
// found or converted.
template <typename Slot, std::size_t Size, std::size_t N>
void readListLine(QStringView line, std::array<Slot, Size> &slots, const ListField<Slot> (&fields)[N])
{
    int i = 0;
    if (!indexInBrackets(line, i) || i < 0 || i >= int(Size))
        return;
    const auto values = splitFields(line, fields);
    for (std::size_t f = 0; f < N; ++f) {
        if (!values[f])
            continue;
        if (fields[f].number) {
            toInt16(*values[f], slots[i].*fields[f].number);
            continue;
        }
        // Neighbouring slots often hold the same picture or action: the
        // text of the slot before is shared instead of copied again.
        QString &text = textOf(slots[i], fields[f]);
        const QString *before = i > 0 && !values[f]->isEmpty() ? &textOf(slots[i - 1], fields[f]) : nullptr;
        text = before && *before == *values[f] ? *before : values[f]->toString();
    }
}

// Profile keys as they stand and option keys with their prefix, so one
// lookup serves both kinds of line.
const QHash<QString, const ScalarField *> &scalarKeys()
{
    static const QHash<QString, const ScalarField *> keys = [] {
        QHash<QString, const ScalarField *> k;
        for (const ScalarField &f : profileFields())
            k.insert(QLatin1String(f.key), &f);
        for (const ScalarField &f : optionFields())
            k.insert(OptionPrefix + QLatin1String(f.key), &f);
        return k;
    }();
    return keys;
}

void readScalarLine(MascotProject &p, QStringView line)
{
    const ScalarField *field = scalarKeys().value(keyBeforeEquals(line));
    if (!field)
        return;
    if (field->text)
        p.*field->text = valueAfterEquals(line);
    else
        toInt16(valueAfterEquals(line), p.*field->number);
}

} // namespace

bool writeMascotFile(const MascotProject &project, const QString &path, QString *error, QStringList *notKept)
{
    if (notKept)
        notKept->clear();
    return SafeFile::writeParts(
        path, [&](const SafeFile::PartSink &part) { writeMascotParts(project, part, notKept); }, error);
}

QStringList valuesNotKept(const MascotProject &project)
{
    return descriptions(notKeptValues(project));
}

namespace {

// Slots `end` up to `size` of one list: the filled ones are left out.
template <typename Array, typename Filled>
void leftOut(QList<NotKeptValue> &out, const Array &slots, int end, int limit, Filled filled, Where where,
             const QString &gap, int scenario = 0)
{
    for (int i = end; i < int(slots.size()); ++i) {
        if (!filled(slots[i]))
            continue;
        NotKeptValue v = at(where, i, QString(), scenario);
        v.what = i >= limit ? QStringLiteral("ファイルに入るのは%1番までのため、保存されません").arg(limit - 1)
                            : gap.arg(end) + QStringLiteral("ため、保存されません");
        out.append(v);
    }
}

} // namespace

QList<NotKeptValue> slotsLeftOut(const MascotProject &p)
{
    using namespace ListEnds;
    QList<NotKeptValue> out;
    const auto notEmpty = [](const auto &slot) { return slot != std::decay_t<decltype(slot)>(); };
    leftOut(out, p.mascotImage, imagesByName(p), FileRows, notEmpty, Where::Image,
            QStringLiteral("画像%1の「画像の名前」が空の"));
    leftOut(out, p.mascotTitle, textLines(p.mascotTitle), FileRows, notEmpty, Where::StartupLine,
            QStringLiteral("起動時のウインドウ%1行目が空の"));
    leftOut(out, p.mascotMatiuke, textLines(p.mascotMatiuke), FileRows, notEmpty, Where::WaitingMenuLine,
            QStringLiteral("待ち受けメニュー%1行目が空の"));
    leftOut(out, p.mascotAisatu, greetings(p), FileRows, notEmpty, Where::Greeting,
            QStringLiteral("挨拶%1の「台詞設定」が空の"));
    const int kept = scenarios(p, FileScenarios);
    for (int s = 0; s < Slots::Scenarios; ++s) {
        const Sinario &sc = p.scenario(s);
        const bool filled = std::any_of(sc.begin(), sc.end(), [](const SinarioEntry &e) { return e != SinarioEntry(); });
        if (!filled)
            continue;
        if (s >= kept) {
            NotKeptValue v = at(Where::Entry, -1, QString(), s);
            v.what = s >= FileScenarios
                ? QStringLiteral("ファイルに入るのはシナリオ%1までのため、このシナリオは保存されません").arg(FileScenarios - 1)
                : QStringLiteral("シナリオ%1の0行目の「問い」が空のため、このシナリオは保存されません").arg(kept);
            out.append(v);
            continue;
        }
        leftOut(out, sc, entries(sc, FileEntries), FileEntries, notEmpty, Where::Entry,
                QStringLiteral("%1行目の「問い」が空の"), s);
    }
    return out;
}

QList<NotKeptValue> notKeptValues(const MascotProject &project)
{
    QList<NotKeptValue> values;
    NoSink sink;
    assembleLines(project, sink, &values);
    return values;
}

bool MascotFileReader::readMascotFile(MascotProject &project, const QString &path, QString *error)
{
    QByteArray bytes;
    if (!TextLines::readBytes(path, bytes, error))
        return false;
    readBytes(project, bytes);
    return true;
}

void MascotFileReader::readLines(MascotProject &project, const QStringList &lines)
{
    for (const QString &line : lines)
        readLine(project, line);
}

namespace {

// Files smaller than this are read on one thread: starting a second one
// costs more than it saves.
constexpr qsizetype TwoThreadsFrom = 512 * 1024;

// Lines told apart by their bytes, as readLine tells them apart decoded: a
// line's first bytes below 0x80 are its first characters.
bool isEntryLine(QByteArrayView line)
{
    return line.startsWith("List");
}

bool isScenarioHeader(QByteArrayView line)
{
    return line.startsWith("[mascotDic");
}

// Where the file can be read in two halves at once: the start of a scenario
// header near its middle, such that the scenarios of the entry lines before
// it and after it are not the same (entry lines before the first header,
// if any, go to `current`, the reader's scenario so far). Every scenario
// header must name its number plainly, or which scenario a line belongs to
// depends on the lines before it; then -1, as for a small file.
qsizetype twoThreadSplit(QByteArrayView bytes, int current)
{
    if (bytes.size() < TwoThreadsFrom)
        return -1;
    struct Header
    {
        qsizetype at;
        qint16 scenario;
    };
    std::vector<Header> headers;
    bool plain = true;
    bool entriesBeforeHeaders = false;
    TextLines::forEachLine(bytes, [&](QByteArrayView line) {
        if (headers.empty() && isEntryLine(line))
            entriesBeforeHeaders = true;
        if (!isScenarioHeader(line))
            return true;
        const qsizetype equals = line.indexOf('=');
        const qsizetype close = line.indexOf(']');
        qint16 n = 0;
        plain = equals >= 0 && close > equals
            && std::all_of(line.begin(), line.end(), [](char c) { return quint8(c) < 0x80; })
            && toInt16(QString::fromLatin1(line.sliced(equals + 1, close - equals - 1)), n);
        if (plain)
            headers.push_back({qsizetype(line.data() - bytes.data()), n});
        return plain;
    });
    if (!plain || headers.size() < 2)
        return -1;
    const qsizetype middle = bytes.size() / 2;
    const auto split = std::min_element(headers.begin() + 1, headers.end(), [&](const Header &a, const Header &b) {
        return std::abs(a.at - middle) < std::abs(b.at - middle);
    });
    std::array<bool, Slots::Scenarios> before {};
    if (entriesBeforeHeaders && current >= 0 && current < Slots::Scenarios)
        before[std::size_t(current)] = true;
    for (auto h = headers.begin(); h != split; ++h) {
        if (h->scenario >= 0 && h->scenario < Slots::Scenarios)
            before[std::size_t(h->scenario)] = true;
    }
    for (auto h = split; h != headers.end(); ++h) {
        if (h->scenario >= 0 && h->scenario < Slots::Scenarios && before[std::size_t(h->scenario)])
            return -1;
    }
    return split->at;
}

} // namespace

void MascotFileReader::readBytes(MascotProject &project, QByteArrayView bytes)
{
    const qsizetype split = m_twoThreads ? twoThreadSplit(bytes, m_currentScenario) : -1;
    if (split < 0) {
        TextLines::forEachDecodedLine(bytes, [&](QStringView line) { readLine(project, line); });
        return;
    }
    // A large file is read in two halves at once: the entry lines of the
    // second half, most of it, on a thread of their own while this one
    // reads the first half. The halves' entries go to different scenarios,
    // and the rest of the second half (its headers, any other line) is read
    // after both, in the file's order, so the project ends as reading line
    // by line leaves it.
    const QByteArrayView second = bytes.sliced(split);
    MascotFileReader entries;
    std::thread entryReader;
    try {
        entryReader = std::thread([&] {
            QString decoded;
            TextLines::forEachLine(second, [&](QByteArrayView line) {
                if (isEntryLine(line) || isScenarioHeader(line)) {
                    Cp932::decode(line, decoded);
                    entries.readLine(project, decoded);
                }
            });
        });
    } catch (const std::system_error &) {
        // No thread to be had (a process at its limit): one thread reads all.
        TextLines::forEachDecodedLine(bytes, [&](QStringView line) { readLine(project, line); });
        return;
    }
    TextLines::forEachDecodedLine(bytes.first(split), [&](QStringView line) { readLine(project, line); });
    entryReader.join();
    QString decoded;
    TextLines::forEachLine(second, [&](QByteArrayView line) {
        if (isEntryLine(line))
            return;
        Cp932::decode(line, decoded);
        readLine(project, decoded);
    });
}

bool MascotFileReader::isMascotLine(QStringView line)
{
    static const QStringList headers = {
        QStringLiteral("[mascotPlofile]"), QStringLiteral("[mascotGazou]"),
        QStringLiteral("[mascotKidouWindow]"), QStringLiteral("[mascotMatiuke]"),
        QStringLiteral("[mascotAisatu]"), QStringLiteral("[mascotOption]"),
    };
    if (line.startsWith(QLatin1String("[mascotDic")) || headers.contains(line))
        return true;
    if (!line.contains(u'='))
        return false;
    return scalarKeys().contains(keyBeforeEquals(line));
}

bool MascotFileReader::isMascotFile(const QStringList &lines)
{
    return std::any_of(lines.begin(), lines.end(), [](const QString &line) { return isMascotLine(line); });
}

bool MascotFileReader::isMascotBytes(QByteArrayView bytes)
{
    bool found = false;
    TextLines::forEachDecodedLine(bytes, [&found](QStringView line) {
        found = isMascotLine(line);
        return !found;
    });
    return found;
}

// Lines are told apart by how they begin, first rule first; the section
// headers other than the scenario headers carry nothing and fall out as
// lines that do not begin with "mascot".
void MascotFileReader::readLine(MascotProject &p, QStringView line)
{
    if (line.isEmpty())
        return;
    if (line.startsWith(QLatin1String("[mascotDic"))) {
        // The number between the first "=" and the first "]"; anything else
        // keeps the scenario that entry lines go to.
        const qsizetype equals = line.indexOf(u'=');
        const qsizetype close = line.indexOf(u']');
        qint16 n = 0;
        if (equals >= 0 && close > equals && toInt16(line.sliced(equals + 1, close - equals - 1), n))
            m_currentScenario = n;
        return;
    }
    if (line.startsWith(OptionPrefix)) {
        readScalarLine(p, line);
        return;
    }
    if (line.startsWith(QLatin1String("List"))) {
        // Under a header outside the scenarios every entry line is ignored.
        if (m_currentScenario >= 0 && m_currentScenario < Slots::Scenarios)
            readListLine(line, p.scenario(m_currentScenario), entryFields);
        return;
    }
    if (!line.startsWith(QLatin1String("mascot")))
        return;
    if (line.startsWith(QLatin1String("mascotImage"))) {
        readListLine(line, p.mascotImage, imageFields);
    } else if (line.startsWith(QLatin1String("mascotMatiuke"))) {
        readListLine(line, p.mascotMatiuke, waitingMenuFields);
    } else if (line.startsWith(QLatin1String("mascotAisatu"))) {
        readListLine(line, p.mascotAisatu, greetingFields);
    } else if (line.startsWith(QLatin1String("mascotTitle"))) {
        int i = 0;
        if (indexInBrackets(line, i) && i >= 0 && i < Slots::Titles)
            p.mascotTitle[i] = valueAfterEquals(line);
    } else {
        readScalarLine(p, line);
    }
}
