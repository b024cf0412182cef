#include "numberconv.h"

#include <QString>

#include <algorithm>

namespace {

// The blanks a number may stand between: ASCII white space only, so a
// full-width blank or digit never makes a number.
bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f';
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

// One pass over the text, so a long run of digits costs no more than its
// length (a pattern match backtracked over such runs). The fraction is
// rounded exactly from its digits rather than through a double.
bool toInt16(QStringView text, qint16 &target)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && isBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        negative = text[i++] == u'-';

    // Whole part; past 32768 the value is out of range whatever follows, but
    // the rest must still be a number for the text to count as one.
    constexpr int Limit = 32769;
    int whole = 0;
    qsizetype digits = 0;
    for (; i < n && isDigit(text[i]); ++i, ++digits)
        whole = std::min(Limit, whole * 10 + (text[i].unicode() - u'0'));

    // Fraction: its first digit and whether anything but zeros follows it
    // decide the rounding.
    int firstFraction = -1;
    bool moreAfterFirst = false;
    qsizetype fractionDigits = 0;
    if (i < n && text[i] == u'.') {
        ++i;
        for (; i < n && isDigit(text[i]); ++i, ++fractionDigits) {
            const int d = text[i].unicode() - u'0';
            if (firstFraction < 0)
                firstFraction = d;
            else if (d != 0)
                moreAfterFirst = true;
        }
    }
    if (digits == 0 && fractionDigits == 0)
        return false;
    while (i < n && isBlank(text[i]))
        ++i;
    if (i != n)
        return false;

    // Halves go to the even neighbour.
    if (firstFraction > 5 || (firstFraction == 5 && (moreAfterFirst || whole % 2 == 1)))
        whole = std::min(Limit, whole + 1);
    const int value = negative ? -whole : whole;
    if (value < -32768 || value > 32767)
        return false;
    target = qint16(value);
    return true;
}

std::optional<int> wholeNumber(QStringView text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}
