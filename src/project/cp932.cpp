#include "cp932.h"

#include <cstring>

namespace {

// The mapping comes from the C library's CP932 converter, read into flat
// tables when the programs are built (tools/cp932tables). The converter
// itself is not used for whole texts because it stops or substitutes
// unpredictably at the first character it cannot map.
#include "project/cp932tables.inc"

struct Tables
{
    const char16_t *single;
    const char16_t *pair;    // lead << 8 | trail
    const quint16 *reverse;  // 0: not mappable
    const bool *isLead;
    // Every byte below 0x80 is the character of the same number, both ways:
    // runs of such text (most of a page, most of a mascot file) are copied
    // without looking them up.
    bool asciiSame;
};

constexpr bool asciiIsSame()
{
    for (int b = 0; b < 0x80; ++b) {
        if (Cp932Single[b] != b || Cp932Reverse[b] != b)
            return false;
    }
    return true;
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

constexpr Tables Cp932Tables {Cp932Single, Cp932Pair, Cp932Reverse, Cp932IsLead, asciiIsSame()};

constexpr const Tables &tables()
{
    return Cp932Tables;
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
