#include "pagetext.h"

#include <algorithm>

namespace {

bool isLineBreak(QChar c)
{
    return c == u'\r' || c == u'\n';
}

// Skips the LF of a CR LF pair; returns the index of the break's last character.
qsizetype endOfBreak(const QString &value, qsizetype i)
{
    return value[i] == u'\r' && i + 1 < value.size() && value[i + 1] == u'\n' ? i + 1 : i;
}

bool startsEndTag(const QString &value, qsizetype i)
{
    return value[i] == u'<' && i + 1 < value.size() && value[i + 1] == u'/';
}

} // namespace

QString scriptText(const QString &value, QChar quote)
{
    // Most texts need nothing: hand them back without a copy. Every special
    // character lies at or below the highest of them, so a Japanese text is
    // passed over with one comparison a character.
    const char16_t highest = std::max<char16_t>(u'\\', quote.unicode());
    const auto special = [quote, highest](QChar c) {
        return c.unicode() <= highest && (c == quote || c == u'\\' || c == u'<' || isLineBreak(c));
    };
    if (std::none_of(value.begin(), value.end(), special))
        return value;
    QString out;
    out.reserve(value.size() + 8);
    // Length of the run of backslashes just before the current character:
    // an odd run escapes the character after it.
    int backslashes = 0;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        const bool escaped = backslashes % 2 == 1;
        backslashes = c == u'\\' ? backslashes + 1 : 0;
        if (c == quote) {
            if (!escaped)
                out += u'\\';
            out += c;
        } else if (isLineBreak(c)) {
            i = endOfBreak(value, i);
            out += QLatin1String("\\n");
        } else if (startsEndTag(value, i)) {
            out += QLatin1String("<\\");
        } else {
            out += c;
        }
    }
    // A lone backslash at the end would escape the closing quote.
    if (backslashes % 2 == 1)
        out += u'\\';
    return out;
}

QString attributeText(const QString &value)
{
    QString out = value;
    return out.replace(u'"', QLatin1String("&quot;"));
}

QString htmlText(const QString &value)
{
    QString out = value;
    return out.replace(u'<', QLatin1String("&lt;"));
}

QString commentText(const QString &value)
{
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (isLineBreak(c)) {
            i = endOfBreak(value, i);
            out += u' ';
        } else if (startsEndTag(value, i) || (c == u'*' && i + 1 < value.size() && value[i + 1] == u'/')) {
            out += c;
            out += u'\\';
        } else {
            out += c;
        }
    }
    return out;
}
