// Writes the CP932 (Windows-31J) tables the programs encode and decode
// with, as C++ arrays, from the C library's CP932 converter: made once when
// the programs are built instead of at the start of every command.
//
//   kurumi-cp932tables OUTPUT.inc
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iconv.h>
#include <memory>
#include <vector>

namespace {

using quint8 = std::uint8_t;
using quint16 = std::uint16_t;

struct Tables
{
    std::vector<char16_t> single = std::vector<char16_t>(256, 0xFFFD);
    std::vector<char16_t> pair = std::vector<char16_t>(65536, 0);   // lead << 8 | trail
    std::vector<quint16> reverse = std::vector<quint16>(65536, 0);  // 0: not mappable
    std::array<bool, 256> isLead {};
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


template <typename T>
void writeArray(std::ofstream &out, const char *type, const char *name, const T &values)
{
    out << "constexpr " << type << ' ' << name << '[' << values.size() << "] = {";
    for (std::size_t i = 0; i < values.size(); ++i)
        out << (i % 16 == 0 ? "\n    " : " ") << unsigned(values[i]) << ',';
    out << "\n};\n\n";
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: kurumi-cp932tables OUTPUT.inc\n");
        return 2;
    }
    const std::unique_ptr<Tables> t = buildTables();
    if (!t->asciiSame || t->reverse[0x3042] == 0) {
        std::fprintf(stderr, "kurumi-cp932tables: the C library has no CP932 converter (iconv \"CP932\")\n");
        return 1;
    }
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out << "// Made by kurumi-cp932tables from the C library's CP932 converter.\n\n";
    writeArray(out, "char16_t", "Cp932Single", t->single);
    writeArray(out, "char16_t", "Cp932Pair", t->pair);
    writeArray(out, "quint16", "Cp932Reverse", t->reverse);
    writeArray(out, "bool", "Cp932IsLead", t->isLead);
    out.close();
    if (!out) {
        std::fprintf(stderr, "kurumi-cp932tables: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
