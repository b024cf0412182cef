#include "cp932.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <iconv.h>
#include <memory>
#include <vector>

namespace {

// The mapping comes from the C library's CP932 converter, read once into
// two flat tables. The converter itself is not used for whole texts because
// it stops or substitutes unpredictably at the first character it cannot map.
struct Tables
{
    std::vector<char16_t> single = std::vector<char16_t>(256, 0xFFFD);
    std::vector<char16_t> pair = std::vector<char16_t>(65536, 0);   // lead << 8 | trail
    std::vector<quint16> reverse = std::vector<quint16>(65536, 0);  // 0: not mappable
    std::array<bool, 256> isLead {};
    // Every byte below 0x80 is the character of the same number, both ways:
    // runs of such text (most of a page, most of a mascot file) are copied
    // without looking them up.
    bool asciiSame = false;
};

char16_t convertOne(iconv_t cd, const char *bytes, size_t length)
{
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char in[2] = {bytes[0], length > 1 ? bytes[1] : '\0'};
    char out[8] = {};
    char *inPtr = in;
    char *outPtr = out;
    size_t inLeft = length;
    size_t outLeft = sizeof out;
    if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == size_t(-1) || inLeft != 0
        || sizeof out - outLeft != 2)
        return 0xFFFD;
    return char16_t(quint8(out[0]) | quint8(out[1]) << 8);
}

constexpr int FirstTrail = 0x40;
constexpr int LastTrail = 0xFC;

// Every two-byte code of one lead byte (trail 0x7F is none) in one call of
// the converter instead of one call each: building the tables is part of
// the start of every command. A code the converter refuses becomes U+FFFD
// and the call goes on after it. False when the output does not line up
// with the codes one character each; the caller then converts them one by
// one.
bool convertRow(iconv_t cd, int lead, std::array<char16_t, 256> &row)
{
    std::vector<char> in;
    std::vector<int> trails;
    for (int trail = FirstTrail; trail <= LastTrail; ++trail) {
        if (trail == 0x7F)
            continue;
        in.push_back(char(lead));
        in.push_back(char(trail));
        trails.push_back(trail);
    }
    std::vector<char16_t> out(trails.size());
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char *inPtr = in.data();
    size_t inLeft = in.size();
    char *outPtr = reinterpret_cast<char *>(out.data());
    size_t outLeft = out.size() * sizeof(char16_t);
    while (inLeft > 0) {
        if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != size_t(-1))
            break;
        const size_t done = size_t(inPtr - in.data());
        const size_t written = size_t(outPtr - reinterpret_cast<char *>(out.data()));
        if (errno != EILSEQ || done % 2 != 0 || written != done || inLeft < 2 || outLeft < 2)
            return false;
        // The refused code: skipped, its place marked.
        out[done / 2] = 0xFFFD;
        inPtr += 2;
        inLeft -= 2;
        outPtr += 2;
        outLeft -= 2;
    }
    if (inLeft != 0 || outLeft != 0)
        return false;
    for (size_t i = 0; i < trails.size(); ++i)
        row[size_t(trails[i])] = out[i];
    return true;
}

std::unique_ptr<Tables> buildTables()
{
    auto t = std::make_unique<Tables>();
    iconv_t cd = iconv_open("UTF-16LE", "CP932");
    if (cd == iconv_t(-1)) {
        // Without the converter at least plain ASCII keeps working.
        for (int b = 0; b < 0x80; ++b) {
            t->single[b] = char16_t(b);
            t->reverse[b] = quint16(b);
        }
        return t;
    }
    for (int b = 0; b < 256; ++b) {
        const bool lead = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
        t->isLead[b] = lead;
        if (lead)
            continue;
        const char c = char(b);
        const char16_t u = convertOne(cd, &c, 1);
        t->single[b] = u;
        if (u != 0xFFFD && t->reverse[u] == 0)
            t->reverse[u] = quint16(b);
    }
    // Lead bytes in the order Windows prefers when one character has several
    // codes: the standard rows, NEC row 13, IBM extensions, and last the
    // NEC-selected copies of the IBM extensions (ED, EE).
    std::vector<int> leads;
    for (int b = 0x81; b <= 0x9F; ++b) leads.push_back(b);
    for (int b = 0xE0; b <= 0xFC; ++b) if (b != 0xED && b != 0xEE) leads.push_back(b);
    leads.push_back(0xED);
    leads.push_back(0xEE);
    for (int lead : leads) {
        std::array<char16_t, 256> row {};
        if (!convertRow(cd, lead, row)) {
            for (int trail = FirstTrail; trail <= LastTrail; ++trail) {
                const char bytes[2] = {char(lead), char(trail)};
                row[size_t(trail)] = trail == 0x7F ? char16_t(0xFFFD) : convertOne(cd, bytes, 2);
            }
        }
        for (int trail = FirstTrail; trail <= LastTrail; ++trail) {
            const char16_t u = row[size_t(trail)];
            if (trail == 0x7F || u == 0xFFFD)
                continue;
            const quint16 code = quint16(lead << 8 | trail);
            t->pair[code] = u;
            if (t->reverse[u] == 0 && u != 0)
                t->reverse[u] = code;
        }
    }
    iconv_close(cd);
    t->asciiSame = t->single[0] == 0;
    for (int b = 1; b < 0x80; ++b)
        t->asciiSame = t->asciiSame && t->single[b] == b && t->reverse[b] == b;
    return t;
}

// How many units of the text from `i` on are below 0x80, tested sixteen
// bytes at a time.
template <typename Unit>
qsizetype asciiRun(const Unit *in, qsizetype i, qsizetype n)
{
    constexpr quint64 high = sizeof(Unit) == 1 ? 0x8080808080808080ull : 0xFF80FF80FF80FF80ull;
    constexpr qsizetype step = qsizetype(8 / sizeof(Unit));
    const qsizetype start = i;
    while (i + 2 * step <= n) {
        quint64 a;
        quint64 b;
        std::memcpy(&a, in + i, 8);
        std::memcpy(&b, in + i + step, 8);
        if ((a | b) & high)
            break;
        i += 2 * step;
    }
    while (i < n && in[i] < 0x80)
        ++i;
    return i - start;
}

// Copies the ASCII run at `i` unit for unit to `o` and moves `o` past it;
// returns the index after the run.
template <typename In, typename Out>
qsizetype copyAsciiRun(const In *in, qsizetype i, qsizetype n, Out *&o)
{
    const qsizetype run = asciiRun(in, i, n);
    for (qsizetype k = 0; k < run; ++k)
        o[k] = Out(in[i + k]);
    o += run;
    return i + run;
}

const Tables &tables()
{
    static const std::unique_ptr<Tables> t = buildTables();
    return *t;
}

} // namespace

namespace Cp932 {

QByteArray encode(QStringView text)
{
    QByteArray out;
    encode(text, out);
    return out;
}

bool encode(QStringView text, QByteArray &out)
{
    // At most two bytes a character: write into the full size, then cut.
    const qsizetype start = out.size();
    out.resize(start + text.size() * 2);
    bool whole = true;
    out.truncate(encode(text, out.data() + start, &whole) - out.constData());
    return whole;
}

char *encode(QStringView text, char *o, bool *whole)
{
    const Tables &t = tables();
    bool all = true;
    const char16_t *in = text.utf16();
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (t.asciiSame && in[i] < 0x80) {
            i = copyAsciiRun(in, i, n, o) - 1;
            continue;
        }
        const char16_t u = in[i];
        if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(in[i + 1])) {
            *o++ = '?';   // outside the code page: one "?" for the whole character
            ++i;
            all = false;
            continue;
        }
        const quint16 code = u == 0 ? 0 : t.reverse[u];
        if (u != 0 && code == 0) {
            *o++ = '?';
            all = false;
        } else if (code > 0xFF) {
            *o++ = char(code >> 8);
            *o++ = char(code & 0xFF);
        } else {
            *o++ = char(code);
        }
    }
    if (whole)
        *whole = all;
    return o;
}

void decode(QByteArrayView bytes, QString &out)
{
    const Tables &t = tables();
    // Never more characters than bytes: write into the full size, then cut.
    out.resize(bytes.size());
    char16_t *o = reinterpret_cast<char16_t *>(out.data());
    const quint8 *in = reinterpret_cast<const quint8 *>(bytes.data());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (t.asciiSame && in[i] < 0x80) {
            i = copyAsciiRun(in, i, n, o) - 1;
            continue;
        }
        const quint8 b = in[i];
        if (!t.isLead[b]) {
            *o++ = t.single[b];
        } else if (i + 1 < n) {
            const char16_t u = t.pair[b << 8 | in[i + 1]];
            // A lead byte before a byte that is no trail stands for itself,
            // and the byte after it is read again.
            *o++ = u != 0 ? u : char16_t(0xFFFD);
            if (u != 0)
                ++i;
        } else {
            *o++ = 0xFFFD;
        }
    }
    out.truncate(o - reinterpret_cast<char16_t *>(out.data()));
}

QString decode(QByteArrayView bytes)
{
    QString out;
    decode(bytes, out);
    return out;
}

qsizetype encodedSize(QStringView text)
{
    const Tables &t = tables();
    const char16_t *in = text.utf16();
    const qsizetype n = text.size();
    qsizetype size = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t u = in[i];
        // ASCII is one byte, mapped or not; most of a page is ASCII.
        if (u < 0x80) {
            const qsizetype run = asciiRun(in, i, n);
            size += run;
            i += run - 1;
        } else if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(in[i + 1])) {
            ++size;   // the pair becomes one "?"
            ++i;
        } else {
            size += t.reverse[u] > 0xFF ? 2 : 1;
        }
    }
    return size;
}

QString unencodable(QStringView text)
{
    const Tables &t = tables();
    QString found;
    const char16_t *in = text.utf16();
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (t.asciiSame && in[i] < 0x80) {
            i += asciiRun(in, i, text.size()) - 1;
            continue;
        }
        const char16_t u = text[i].unicode();
        QString ch;
        if (QChar::isHighSurrogate(u) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode())) {
            ch = text.mid(i, 2).toString();
            ++i;
        } else if (u != 0 && t.reverse[u] == 0) {
            ch = QString(QChar(u));
        }
        if (!ch.isEmpty() && !found.contains(ch))
            found += ch;
    }
    return found;
}

bool canEncode(QStringView text)
{
    const Tables &t = tables();
    const char16_t *in = text.utf16();
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (t.asciiSame && in[i] < 0x80) {
            i += asciiRun(in, i, n) - 1;
            continue;
        }
        // A surrogate, paired or not, has no code.
        if (in[i] != 0 && t.reverse[in[i]] == 0)
            return false;
    }
    return true;
}

} // namespace Cp932
