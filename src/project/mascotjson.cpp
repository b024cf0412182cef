#include "mascotjson.h"

#include "mascotlines.h"
#include "mascotproject.h"

#include "common/safefile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <vector>
#include <functional>
#include <tuple>

using namespace MascotLines;

namespace {

// ---- project to JSON

QJsonValue scalarJson(const MascotProject &p, const ScalarField &f)
{
    return f.text ? QJsonValue(p.*f.text) : QJsonValue(int(p.*f.number));
}

template <typename Slot, std::size_t N>
bool isEmptySlot(const Slot &slot, const ListField<Slot> (&fields)[N])
{
    for (const ListField<Slot> &f : fields) {
        if (f.number ? slot.*f.number != 0 : !textOf(slot, f).isEmpty())
            return false;
    }
    return true;
}

bool isEmptyScenario(const Sinario &s)
{
    return std::all_of(s.begin(), s.end(), [](const SinarioEntry &e) { return isEmptySlot(e, entryFields); });
}

// Slots up to, and including, the last one that holds anything.
template <typename Array, typename IsEmpty>
int usedSlots(const Array &slots, IsEmpty isEmpty)
{
    int used = int(slots.size());
    while (used > 0 && isEmpty(slots[used - 1]))
        --used;
    return used;
}

template <typename Slot, std::size_t N>
QJsonObject slotJson(const Slot &slot, const ListField<Slot> (&fields)[N])
{
    QJsonObject o;
    for (const ListField<Slot> &f : fields)
        o.insert(QLatin1String(f.name), f.number ? QJsonValue(int(slot.*f.number)) : QJsonValue(textOf(slot, f)));
    return o;
}

template <typename Slot, std::size_t Size, std::size_t N>
QJsonArray listJson(const std::array<Slot, Size> &slots, const ListField<Slot> (&fields)[N])
{
    QJsonArray a;
    const int used = usedSlots(slots, [&](const Slot &s) { return isEmptySlot(s, fields); });
    for (int i = 0; i < used; ++i)
        a.append(slotJson(slots[i], fields));
    return a;
}

template <std::size_t Size>
QJsonArray textsJson(const std::array<QString, Size> &texts)
{
    QJsonArray a;
    const int used = usedSlots(texts, [](const QString &s) { return s.isEmpty(); });
    for (int i = 0; i < used; ++i)
        a.append(texts[i]);
    return a;
}

// The indented text QJsonDocument::toJson writes for toJson's object,
// byte for byte, written straight from the project: building the document
// first costs several times the writing, for a full project's thousands of
// values.
struct JsonText
{
    explicit JsonText(const SafeFile::PartSink *part) : out(part) {}

    SafeFile::PartBuffer out;

    void indent(int level) { std::memset(out.room(4 * level), ' ', size_t(4 * level)); }
    void append(const char *text) { out.append(text, qsizetype(std::strlen(text))); }

    // A container of `count` members or elements at `level`; `write(i,
    // level)` writes member i at the level inside.
    template <typename Write>
    void container(char open, char close, int count, int level, Write write)
    {
        out.append(open);
        out.append('\n');
        for (int i = 0; i < count; ++i) {
            indent(level + 1);
            write(i, level + 1);
            append(i + 1 < count ? ",\n" : "\n");
            out.handOverFull();
        }
        indent(level);
        out.append(close);
    }
    template <typename Write>
    void object(int count, int level, Write write) { container('{', '}', count, level, write); }
    template <typename Write>
    void array(int count, int level, Write write) { container('[', ']', count, level, write); }

    void key(const char *name)
    {
        out.append('"');
        append(name);
        append("\": ");
    }
    void number(int n)
    {
        char digits[12];
        const char *end = std::to_chars(digits, digits + sizeof digits, n).ptr;
        out.append(digits, end - digits);
    }

    // A JSON string in UTF-8. Control characters, the quote and the
    // backslash are escaped; so is a surrogate without its partner, which
    // UTF-8 cannot hold.
    void string(QStringView text)
    {
        static const char hex[] = "0123456789abcdef";
        char *o = out.room(2 + text.size() * 6);
        *o++ = '"';
        const char16_t *in = text.utf16();
        const qsizetype n = text.size();
        const auto escape = [&o](char16_t u) {
            *o++ = '\\';
            *o++ = 'u';
            for (int shift = 12; shift >= 0; shift -= 4)
                *o++ = hex[(u >> shift) & 0xF];
        };
        for (qsizetype i = 0; i < n; ++i) {
            const char16_t u = in[i];
            // The two common cases first: three bytes (all of Japanese)
            // and plain ASCII.
            if (u >= 0x800 && !QChar::isSurrogate(u)) {
                *o++ = char(0xE0 | u >> 12);
                *o++ = char(0x80 | ((u >> 6) & 0x3F));
                *o++ = char(0x80 | (u & 0x3F));
                continue;
            }
            if (u >= 0x20 && u < 0x80 && u != '"' && u != '\\') {
                *o++ = char(u);
                continue;
            }
            if (u < 0x80) {
                const char named = u == '"' ? '"' : u == '\\' ? '\\' : u == '\b' ? 'b' : u == '\f' ? 'f'
                    : u == '\n' ? 'n' : u == '\r' ? 'r' : u == '\t' ? 't' : 0;
                if (named) {
                    *o++ = '\\';
                    *o++ = named;
                } else {
                    escape(u);  // the other control characters
                }
            } else if (u < 0x800) {
                *o++ = char(0xC0 | u >> 6);
                *o++ = char(0x80 | (u & 0x3F));
            } else if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(in[i + 1])) {
                const char32_t c = QChar::surrogateToUcs4(u, in[++i]);
                *o++ = char(0xF0 | c >> 18);
                *o++ = char(0x80 | ((c >> 12) & 0x3F));
                *o++ = char(0x80 | ((c >> 6) & 0x3F));
                *o++ = char(0x80 | (c & 0x3F));
            } else {
                escape(u);
            }
        }
        *o++ = '"';
        out.endAt(o);
    }

    // A list's used slots, each an object of its fields in key order.
    template <typename Slot, std::size_t Size, std::size_t N>
    void list(const std::array<Slot, Size> &slots, const ListField<Slot> (&fields)[N], int level)
    {
        std::array<const ListField<Slot> *, N> sorted;
        for (std::size_t f = 0; f < N; ++f)
            sorted[f] = &fields[f];
        std::sort(sorted.begin(), sorted.end(),
                  [](const ListField<Slot> *a, const ListField<Slot> *b) { return std::strcmp(a->name, b->name) < 0; });
        const int used = usedSlots(slots, [&](const Slot &s) { return isEmptySlot(s, fields); });
        array(used, level, [&](int i, int inner) {
            object(int(N), inner, [&](int f, int) {
                key(sorted[size_t(f)]->name);
                if (sorted[size_t(f)]->number)
                    number(slots[size_t(i)].*sorted[size_t(f)]->number);
                else
                    string(textOf(slots[size_t(i)], *sorted[size_t(f)]));
            });
        });
    }

    template <std::size_t Size>
    void texts(const std::array<QString, Size> &texts, int level)
    {
        const int used = usedSlots(texts, [](const QString &s) { return s.isEmpty(); });
        array(used, level, [&](int i, int) { string(texts[size_t(i)]); });
    }
};

// ---- JSON to project

QString wrongKind(const QString &path, const char *expected)
{
    return QStringLiteral("\"%1\" must be %2").arg(path, QLatin1String(expected));
}

// Where a value sits ("mascotDictionary[3][5].henzi"), made only for an
// error: a full project has tens of thousands of values.
using PathOf = std::function<QString()>;

// Each reader returns the kind the value should have had, null when it was
// read.
const char *readText(const QJsonValue &v, QString &target)
{
    if (!v.isString())
        return "a text";
    target = v.toString();
    return nullptr;
}

const char *readNumber(const QJsonValue &v, qint16 &target)
{
    const double d = v.toDouble(NAN);
    if (!v.isDouble() || d != std::trunc(d) || d < -32768 || d > 32767)
        return "a whole number from -32768 to 32767";
    target = qint16(d);
    return nullptr;
}

QString readArray(const QJsonValue &v, const PathOf &path, std::size_t capacity, QJsonArray &array)
{
    if (!v.isArray())
        return wrongKind(path(), "an array");
    array = v.toArray();
    if (std::size_t(array.size()) > capacity)
        return QStringLiteral("\"%1\" holds at most %2 slots, not %3").arg(path()).arg(capacity).arg(array.size());
    return {};
}

template <typename Slot, std::size_t N>
QString readSlot(const QJsonValue &v, const PathOf &path, const ListField<Slot> (&fields)[N], Slot &slot)
{
    if (!v.isObject())
        return wrongKind(path(), "an object");
    const QJsonObject o = v.toObject();
    for (auto it = o.begin(); it != o.end(); ++it) {
        const QString key = it.key();
        const auto f = std::find_if(std::begin(fields), std::end(fields),
                                    [&](const ListField<Slot> &f) { return key == QLatin1String(f.name); });
        if (f == std::end(fields))
            return QStringLiteral("unknown key \"%1\"").arg(path() + u'.' + key);
        const char *kind = f->number ? readNumber(it.value(), slot.*f->number) : readText(it.value(), textOf(slot, *f));
        if (kind)
            return wrongKind(path() + u'.' + key, kind);
    }
    return {};
}

// The path of slot i of the list at `path`.
PathOf slotPath(const PathOf &path, qsizetype i)
{
    return [&path, i] { return QStringLiteral("%1[%2]").arg(path()).arg(i); };
}

template <typename Slot, std::size_t Size, std::size_t N>
QString readList(const QJsonValue &v, const PathOf &path, const ListField<Slot> (&fields)[N],
                 std::array<Slot, Size> &slots)
{
    QJsonArray array;
    QString error = readArray(v, path, Size, array);
    for (qsizetype i = 0; error.isEmpty() && i < array.size(); ++i)
        error = readSlot(array[i], slotPath(path, i), fields, slots[i]);
    return error;
}

template <std::size_t Size>
QString readTexts(const QJsonValue &v, const PathOf &path, std::array<QString, Size> &texts)
{
    QJsonArray array;
    QString error = readArray(v, path, Size, array);
    for (qsizetype i = 0; error.isEmpty() && i < array.size(); ++i) {
        if (const char *kind = readText(array[i], texts[i]))
            error = wrongKind(slotPath(path, i)(), kind);
    }
    return error;
}

QString readDictionary(const QJsonValue &v, MascotProject &p)
{
    const PathOf path = [] { return QStringLiteral("mascotDictionary"); };
    QJsonArray scenarios;
    QString error = readArray(v, path, Slots::Scenarios, scenarios);
    for (qsizetype n = 0; error.isEmpty() && n < scenarios.size(); ++n)
        error = readList(scenarios[n], slotPath(path, n), entryFields, p.scenario(int(n)));
    return error;
}

const ScalarField *findScalar(const QString &key)
{
    for (const auto fields : {profileFields(), optionFields()}) {
        for (const ScalarField &f : fields) {
            if (key == QLatin1String(f.key))
                return &f;
        }
    }
    return nullptr;
}


// A reader of the JSON text straight into the project, for text as export
// writes it and as tools usually do: it takes plain whole numbers, strings
// without a byte-order mark or surrogate escapes, and no key twice. Anything
// else (and every mistake) it leaves to the document reader, which names
// the problem and takes every form JSON allows. It reads in one pass and
// keeps what each value replaced, so that a text it hands on leaves the
// project as it was (undo); reading the text twice, once only to look,
// cost as much as the reading.
class DirectReader
{
public:
    DirectReader(QByteArrayView text, MascotProject *project)
        : m_at(text.data()), m_end(text.data() + text.size()), m_project(project)
    {
    }

    // Puts back every value that read replaced. A scenario made on the way
    // stays made, and empty.
    void undo()
    {
        for (auto it = m_textsBefore.rbegin(); it != m_textsBefore.rend(); ++it)
            *it->first = std::move(it->second);
        for (QString *text : m_nullBefore)
            *text = QString();
        for (auto it = m_numbersBefore.rbegin(); it != m_numbersBefore.rend(); ++it)
            *it->first = it->second;
        for (qint16 *number : m_zeroBefore)
            *number = 0;
        std::apply([](auto &...slots) { (emptyAgain(slots), ...); }, m_emptyBefore);
    }

    bool read()
    {
        space();
        if (!take('{'))
            return false;
        std::vector<char> seen(scalarCount() + 5, 0);
        const bool done = members([&](QByteArrayView key) { return member(key, seen); });
        space();
        return done && m_at == m_end;
    }

private:
    const char *m_at;
    const char *m_end;
    MascotProject *m_project;
    std::vector<char16_t> m_text;
    // What the values read replaced, for undo.
    std::vector<std::pair<QString *, QString>> m_textsBefore;
    std::vector<QString *> m_nullBefore;
    std::vector<std::pair<qint16 *, qint16>> m_numbersBefore;
    std::vector<qint16 *> m_zeroBefore;
    std::tuple<std::vector<GazouEntry *>, std::vector<AisatuEntry *>, std::vector<SinarioEntry *>> m_emptyBefore;
    bool m_keepEach = true;  // false inside a slot that was empty

    template <typename Slot>
    static void emptyAgain(const std::vector<Slot *> &slots)
    {
        for (Slot *slot : slots)
            *slot = Slot();
    }

    static std::size_t scalarCount() { return profileFields().size() + optionFields().size(); }

    void space()
    {
        while (m_at < m_end && (*m_at == ' ' || *m_at == '\n' || *m_at == '\r' || *m_at == '\t'))
            ++m_at;
    }
    bool take(char c)
    {
        space();
        if (m_at == m_end || *m_at != c)
            return false;
        ++m_at;
        return true;
    }
    bool peek(char c)
    {
        space();
        return m_at < m_end && *m_at == c;
    }

    // "{" taken: each "key": value until "}", `member` reading the value.
    template <typename Member>
    bool members(Member member)
    {
        if (take('}'))
            return true;
        do {
            QByteArrayView key;
            if (!plainKey(key) || !take(':') || !member(key))
                return false;
        } while (take(','));
        return take('}');
    }

    // "[" and the elements, each read by `element(i)`, up to `capacity`.
    template <typename Element>
    bool elements(std::size_t capacity, Element element)
    {
        if (!take('['))
            return false;
        if (take(']'))
            return true;
        std::size_t i = 0;
        do {
            if (i >= capacity || !element(i))
                return false;
            ++i;
        } while (take(','));
        return take(']');
    }

    // Whether the key is the name, compared in place: most keys differ from
    // a name at their first letter. A key holds no NUL, so the name's end
    // differs from any letter of a longer key.
    static bool sameKey(QByteArrayView key, const char *name)
    {
        qsizetype i = 0;
        for (; i < key.size(); ++i) {
            if (key[i] != name[i])
                return false;
        }
        return name[i] == '\0';
    }

    bool plainKey(QByteArrayView &key)
    {
        if (!take('"'))
            return false;
        const char *start = m_at;
        while (m_at < m_end && *m_at != '"') {
            if (*m_at == '\\' || quint8(*m_at) < 0x20 || quint8(*m_at) >= 0x80)
                return false;
            ++m_at;
        }
        if (m_at == m_end)
            return false;
        key = QByteArrayView(start, m_at - start);
        ++m_at;
        return true;
    }

    bool number(qint16 *target)
    {
        space();
        const char *start = m_at;
        if (m_at < m_end && *m_at == '-')
            ++m_at;
        const char *digits = m_at;
        int value = 0;
        while (m_at < m_end && *m_at >= '0' && *m_at <= '9' && m_at - digits < 6)
            value = value * 10 + (*m_at++ - '0');
        const qsizetype count = m_at - digits;
        if (count == 0 || (count > 1 && *digits == '0') || m_at == m_end || (*m_at >= '0' && *m_at <= '9')
            || *m_at == '.' || *m_at == 'e' || *m_at == 'E')
            return false;
        if (*start == '-')
            value = -value;
        if (value < -32768 || value > 32767)
            return false;
        if (target) {
            if (m_keepEach && *target != 0)
                m_numbersBefore.emplace_back(target, *target);
            else if (m_keepEach)
                m_zeroBefore.push_back(target);
            *target = qint16(value);
        }
        return true;
    }

    // Where the string that starts at m_at ends: its first quote that no
    // backslash escapes (the end of the text when there is none).
    const char *closingQuote() const
    {
        for (const char *from = m_at;;) {
            const char *quote = static_cast<const char *>(std::memchr(from, '"', std::size_t(m_end - from)));
            if (!quote)
                return m_end;
            const char *before = quote;
            while (before > m_at && before[-1] == '\\')
                --before;
            if ((quote - before) % 2 == 0)
                return quote;
            from = quote + 1;
        }
    }

    bool text(QString *target)
    {
        if (!take('"'))
            return false;
        // Never more UTF-16 units than bytes up to the closing quote.
        const std::size_t most = std::size_t(closingQuote() - m_at);
        if (m_text.size() < most)
            m_text.resize(std::max(most, m_text.size() * 2));
        char16_t *o = m_text.data();
        const auto put = [&o](char16_t u) { *o++ = u; };
        const auto cont = [this](int i) { return m_at + i < m_end && (quint8(m_at[i]) & 0xC0) == 0x80; };
        for (;;) {
            // Plain ASCII, most of many texts, in one tight loop.
            while (m_at < m_end && quint8(*m_at) >= 0x20 && quint8(*m_at) < 0x80 && *m_at != '"' && *m_at != '\\')
                put(char16_t(*m_at++));
            if (m_at == m_end)
                return false;
            const quint8 b = quint8(*m_at);
            if (b == '"') {
                ++m_at;
                break;
            }
            if (b < 0x20)
                return false;
            if (b == '\\') {
                if (m_at + 1 >= m_end)
                    return false;
                const char e = m_at[1];
                static const char from[] = "\"\\/bfnrt";
                static const char16_t to[] = {u'"', u'\\', u'/', u'\b', u'\f', u'\n', u'\r', u'\t'};
                if (const char *f = e ? std::strchr(from, e) : nullptr) {
                    put(to[f - from]);
                    m_at += 2;
                    continue;
                }
                if (e != 'u' || m_end - m_at < 6)
                    return false;
                if (!std::all_of(m_at + 2, m_at + 6, [](char c) { return std::isxdigit(quint8(c)) != 0; }))
                    return false;
                const uint u = QByteArrayView(m_at + 2, 4).toUInt(nullptr, 16);
                if (QChar::isSurrogate(u))
                    return false;
                put(char16_t(u));
                m_at += 6;
            } else if (b >= 0xC2 && b <= 0xDF && cont(1)) {
                put(char16_t((b & 0x1F) << 6 | (m_at[1] & 0x3F)));
                m_at += 2;
            } else if (b >= 0xE0 && b <= 0xEF && cont(1) && cont(2)) {
                const char16_t u = char16_t((b & 0x0F) << 12 | (m_at[1] & 0x3F) << 6 | (m_at[2] & 0x3F));
                // Overlong forms, surrogates, the byte-order mark and
                // non-characters go to the document reader.
                if (u < 0x800 || QChar::isSurrogate(u) || u == 0xFEFF || QChar::isNonCharacter(u))
                    return false;
                put(u);
                m_at += 3;
            } else if (b >= 0xF0 && b <= 0xF4 && cont(1) && cont(2) && cont(3)) {
                const char32_t c = char32_t((b & 0x07) << 18 | (m_at[1] & 0x3F) << 12 | (m_at[2] & 0x3F) << 6
                                            | (m_at[3] & 0x3F));
                if (c < 0x10000 || c > 0x10FFFF || QChar::isNonCharacter(c))
                    return false;
                put(QChar::highSurrogate(c));
                put(QChar::lowSurrogate(c));
                m_at += 4;
            } else {
                return false;
            }
        }
        QString read(reinterpret_cast<const QChar *>(m_text.data()), o - m_text.data());
        if (!target)
            return true;
        // A fresh project's texts are null: then the place alone is kept.
        if (m_keepEach && target->isNull())
            m_nullBefore.push_back(target);
        else if (m_keepEach)
            m_textsBefore.emplace_back(target, std::move(*target));
        *target = std::move(read);
        return true;
    }

    template <typename Slot, std::size_t N>
    bool slot(Slot *target, const ListField<Slot> (&fields)[N])
    {
        if (!take('{'))
            return false;
        // An empty slot, as every slot of a fresh project is, is kept as a
        // place to empty again instead of value by value.
        const bool wasEmpty = target && *target == Slot();
        if (wasEmpty)
            std::get<std::vector<Slot *>>(m_emptyBefore).push_back(target);
        m_keepEach = !wasEmpty;
        std::array<bool, N> seen {};
        const bool read = members([&](QByteArrayView key) {
            const auto f = std::find_if(std::begin(fields), std::end(fields),
                                        [&](const ListField<Slot> &f) { return sameKey(key, f.name); });
            if (f == std::end(fields) || std::exchange(seen[std::size_t(f - fields)], true))
                return false;
            if (f->number)
                return number(target ? &(target->*f->number) : nullptr);
            return text(target ? &textOf(*target, *f) : nullptr);
        });
        m_keepEach = true;
        return read;
    }

    template <typename Slot, std::size_t Size, std::size_t N>
    bool list(std::array<Slot, Size> *slots, const ListField<Slot> (&fields)[N])
    {
        return elements(Size, [&](std::size_t i) { return slot(slots ? &(*slots)[i] : nullptr, fields); });
    }

    template <std::size_t Size>
    bool texts(std::array<QString, Size> *texts)
    {
        return elements(Size, [&](std::size_t i) { return text(texts ? &(*texts)[i] : nullptr); });
    }

    bool member(QByteArrayView key, std::vector<char> &seen)
    {
        MascotProject *p = m_project;
        std::size_t index = 0;
        for (const auto fields : {profileFields(), optionFields()}) {
            for (const ScalarField &f : fields) {
                if (sameKey(key, f.key)) {
                    if (std::exchange(seen[index], char(1)))
                        return false;
                    return f.text ? text(p ? &(p->*f.text) : nullptr) : number(p ? &(p->*f.number) : nullptr);
                }
                ++index;
            }
        }
        static const char *const lists[] = {"mascotImage", "mascotTitle", "mascotMatiuke", "mascotAisatu",
                                            "mascotDictionary"};
        const auto l = std::find_if(std::begin(lists), std::end(lists),
                                    [&](const char *name) { return sameKey(key, name); });
        if (l == std::end(lists) || std::exchange(seen[index + std::size_t(l - lists)], char(1)))
            return false;
        switch (l - lists) {
        case 0:
            return list(p ? &p->mascotImage : nullptr, imageFields);
        case 1:
            return texts(p ? &p->mascotTitle : nullptr);
        case 2:
            return texts(p ? &p->mascotMatiuke : nullptr);
        case 3:
            return list(p ? &p->mascotAisatu : nullptr, greetingFields);
        default:
            return elements(Slots::Scenarios, [&](std::size_t n) {
                return list(p ? &p->scenario(int(n)) : nullptr, entryFields);
            });
        }
    }
};

} // namespace

namespace MascotJson {

QJsonObject toJson(const MascotProject &p)
{
    QJsonObject o;
    for (const auto fields : {profileFields(), optionFields()}) {
        for (const ScalarField &f : fields)
            o.insert(QLatin1String(f.key), scalarJson(p, f));
    }
    o.insert(QStringLiteral("mascotImage"), listJson(p.mascotImage, imageFields));
    o.insert(QStringLiteral("mascotTitle"), textsJson(p.mascotTitle));
    o.insert(QStringLiteral("mascotMatiuke"), textsJson(p.mascotMatiuke));
    o.insert(QStringLiteral("mascotAisatu"), listJson(p.mascotAisatu, greetingFields));
    QJsonArray scenarios;
    const int used = usedSlots(p.mascotDictionary, isEmptyScenario);
    for (int n = 0; n < used; ++n)
        scenarios.append(listJson(p.scenario(n), entryFields));
    o.insert(QStringLiteral("mascotDictionary"), scenarios);
    return o;
}

namespace {

void writeJson(const MascotProject &p, JsonText &json)
{
    // The members in key order, as the JSON object keeps them.
    std::vector<std::pair<const char *, std::function<void(int)>>> members;
    for (const auto fields : {profileFields(), optionFields()}) {
        for (const ScalarField &f : fields) {
            members.emplace_back(f.key, [&json, &p, &f](int) {
                if (f.text)
                    json.string(p.*f.text);
                else
                    json.number(p.*f.number);
            });
        }
    }
    members.emplace_back("mascotImage", [&](int level) { json.list(p.mascotImage, imageFields, level); });
    members.emplace_back("mascotTitle", [&](int level) { json.texts(p.mascotTitle, level); });
    members.emplace_back("mascotMatiuke", [&](int level) { json.texts(p.mascotMatiuke, level); });
    members.emplace_back("mascotAisatu", [&](int level) { json.list(p.mascotAisatu, greetingFields, level); });
    members.emplace_back("mascotDictionary", [&](int level) {
        const int used = usedSlots(p.mascotDictionary, isEmptyScenario);
        json.array(used, level, [&](int n, int inner) { json.list(p.scenario(n), entryFields, inner); });
    });
    std::sort(members.begin(), members.end(),
              [](const auto &a, const auto &b) { return std::strcmp(a.first, b.first) < 0; });
    json.object(int(members.size()), 0, [&](int i, int level) {
        json.key(members[size_t(i)].first);
        members[size_t(i)].second(level);
    });
    json.out.append('\n');
    json.out.finish();
}

} // namespace

QByteArray toText(const MascotProject &p)
{
    JsonText json(nullptr);
    writeJson(p, json);
    return json.out.take();
}

void writeText(const MascotProject &p, const SafeFile::PartSink &part)
{
    JsonText json(&part);
    writeJson(p, json);
}

namespace {

// What is wrong with the object, empty when all is well.
QString problemInObject(const QJsonObject &object, MascotProject &p)
{
    for (auto it = object.begin(); it != object.end(); ++it) {
        const QString key = it.key();
        const QJsonValue v = it.value();
        const PathOf path = [&key] { return key; };
        QString error;
        if (const ScalarField *f = findScalar(key)) {
            if (const char *kind = f->text ? readText(v, p.*f->text) : readNumber(v, p.*f->number))
                error = wrongKind(key, kind);
        } else if (key == u"mascotImage") {
            error = readList(v, path, imageFields, p.mascotImage);
        } else if (key == u"mascotTitle") {
            error = readTexts(v, path, p.mascotTitle);
        } else if (key == u"mascotMatiuke") {
            error = readTexts(v, path, p.mascotMatiuke);
        } else if (key == u"mascotAisatu") {
            error = readList(v, path, greetingFields, p.mascotAisatu);
        } else if (key == u"mascotDictionary") {
            error = readDictionary(v, p);
        } else {
            error = QStringLiteral("unknown key \"%1\"").arg(key);
        }
        if (!error.isEmpty())
            return error;
    }
    return {};
}

} // namespace

bool fromJson(const QJsonObject &object, MascotProject &project, QString *error)
{
    const QString problem = problemInObject(object, project);
    if (error)
        *error = problem;
    return problem.isEmpty();
}

// Qt's parser drops a byte-order mark that opens a string, so a value that
// begins with one (or is nothing else: a greeting that would then end its
// list) would change without a word. As the escape it is kept, like the
// mark the author wrote as "\ufeff", and the save reports both alike. The
// mark that may open the whole text is the text's own and stays as it is.
QByteArray keepMarksInStrings(QByteArrayView text)
{
    static const QByteArray rawMark("\"\xEF\xBB\xBF");
    QByteArray out = text.toByteArray();
    if (!text.contains(rawMark))
        return out;
    return out.replace(rawMark, QByteArray("\"\\ufeff"));
}

bool fromText(QByteArrayView text, MascotProject &project, QString *error)
{
    DirectReader direct(text, &project);
    if (direct.read()) {
        if (error)
            error->clear();
        return true;
    }
    direct.undo();
    QJsonParseError parseError;
    const QByteArray json = keepMarksInStrings(text);
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError) {
        const QByteArray before = json.left(parseError.offset);
        const qsizetype lineStart = before.lastIndexOf('\n') + 1;
        if (error)
            *error = QStringLiteral("not valid JSON: %1 at line %2, column %3")
                         .arg(parseError.errorString())
                         .arg(before.count('\n') + 1)
                         .arg(parseError.offset - lineStart + 1);
        return false;
    }
    if (!doc.isObject()) {
        if (error)
            *error = QStringLiteral("the JSON must be one object holding the mascot");
        return false;
    }
    return fromJson(doc.object(), project, error);
}

} // namespace MascotJson
