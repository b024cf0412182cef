#include "cp932.h"

#include <cstring>

namespace {

// The mapping comes from the C library's CP932 converter, read into flat
// tables when the programs are built (tools/cp932tables). The converter
// itself is not used for whole texts because it stops or substitutes
// unpredictably at the first character it cannot map.
#include "project/cp932tables.inc"

constexpr bool asciiIsSame()
{
    for (int b = 0; b < 0x80; ++b) {
        if (Cp932Single[b] != b || Cp932Reverse[b] != b)
            return false;
    }
    return true;
}
// Every byte below 0x80 is the character of the same number, both ways:
// runs of such text (most of a page, most of a mascot file) are copied
// without looking them up.
static_assert(asciiIsSame(), "CP932 keeps ASCII as it is");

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
    bool all = true;
    const char16_t *in = text.utf16();
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        const char16_t u = in[i];
        if (u < 0x80) {
            i = copyAsciiRun(in, i, n, o);
            continue;
        }
        if (QChar::isHighSurrogate(u) && i + 1 < n && QChar::isLowSurrogate(in[i + 1])) {
            *o++ = '?';   // outside the code page: one "?" for the whole character
            i += 2;
            all = false;
            continue;
        }
        const quint16 code = Cp932Reverse[u];
        if (code > 0xFF) {
            o[0] = char(code >> 8);
            o[1] = char(code & 0xFF);
            o += 2;
        } else if (code != 0) {
            *o++ = char(code);
        } else {
            *o++ = '?';
            all = false;
        }
        ++i;
    }
    if (whole)
        *whole = all;
    return o;
}

void decode(QByteArrayView bytes, QString &out)
{
    // Never more characters than bytes: write into the full size, then cut.
    out.resize(bytes.size());
    char16_t *o = reinterpret_cast<char16_t *>(out.data());
    const quint8 *in = reinterpret_cast<const quint8 *>(bytes.data());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        const quint8 b = in[i];
        if (b < 0x80) {
            i = copyAsciiRun(in, i, n, o);
            continue;
        }
        if (Cp932IsLead[b] && i + 1 < n) {
            const char16_t u = Cp932Pair[b << 8 | in[i + 1]];
            // A lead byte before a byte that is no trail stands for itself,
            // and the byte after it is read again.
            *o++ = u != 0 ? u : char16_t(0xFFFD);
            i += u != 0 ? 2 : 1;
            continue;
        }
        *o++ = Cp932IsLead[b] ? char16_t(0xFFFD) : Cp932Single[b];
        ++i;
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
            size += Cp932Reverse[u] > 0xFF ? 2 : 1;
        }
    }
    return size;
}

QString unencodable(QStringView text)
{
    QString found;
    const char16_t *in = text.utf16();
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (in[i] < 0x80) {
            i += asciiRun(in, i, text.size()) - 1;
            continue;
        }
        const char16_t u = text[i].unicode();
        QString ch;
        if (QChar::isHighSurrogate(u) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode())) {
            ch = text.mid(i, 2).toString();
            ++i;
        } else if (u != 0 && Cp932Reverse[u] == 0) {
            ch = QString(QChar(u));
        }
        if (!ch.isEmpty() && !found.contains(ch))
            found += ch;
    }
    return found;
}

bool canEncode(QStringView text)
{
    const char16_t *in = text.utf16();
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (in[i] < 0x80) {
            i += asciiRun(in, i, n) - 1;
            continue;
        }
        // A surrogate, paired or not, has no code.
        if (Cp932Reverse[in[i]] == 0)
            return false;
    }
    return true;
}

} // namespace Cp932
