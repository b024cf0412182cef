/*
 * Picks the charset of a fetched page and decodes it. declared looks for a charset= parameter
 * first in the Content-Type value, then in <meta> tags within the first 4096 bytes of the page.
 * decode turns that name into a decoder, but a UTF-8 byte-order mark wins over any declaration,
 * and an empty, Shift_JIS-family or unknown name falls back to CP932.
 */
#include "pagecharset.h"

#include "project/cp932.h"

#include <QStringDecoder>

#include <cctype>

namespace PageCharset {

namespace {

// A meta tag lies in the head; a page's first kilobytes hold it.
constexpr qsizetype MetaSearchLength = 4096;

// The text is lower-cased first, so the name comes back lower-case. Quotes and spaces after
// "charset=" are skipped, and the name stops at the first character that is not a letter, digit,
// -, _, . or :, so `text/html; charset="Shift_JIS"` gives "shift_jis".
QByteArray charsetParameter(const QByteArray &text)
{
    const QByteArray lower = text.toLower();
    const qsizetype at = lower.indexOf("charset=");
    if (at < 0)
        return {};
    qsizetype begin = at + 8;
    while (begin < lower.size() && (lower[begin] == '"' || lower[begin] == '\'' || lower[begin] == ' '))
        ++begin;
    qsizetype end = begin;
    while (end < lower.size()) {
        const char c = lower[end];
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.' || c == ':'))
            break;
        ++end;
    }
    return lower.mid(begin, end - begin);
}

bool isShiftJis(const QByteArray &name)
{
    return name == "shift_jis" || name == "shift-jis" || name == "sjis" || name == "x-sjis"
        || name == "windows-31j" || name == "cp932" || name == "ms_kanji" || name == "ms932";
}

} // namespace

QByteArray declared(const QByteArray &contentType, const QByteArray &page)
{
    QByteArray name = charsetParameter(contentType);
    if (!name.isEmpty())
        return name;
    const QByteArray head = page.left(MetaSearchLength);
    qsizetype meta = 0;
    // Visits each '<' in turn and takes the text up to the next '>', or the rest of the head when
    // nothing closes it. Non-meta tags and meta tags without charset= are passed over.
    while ((meta = head.indexOf("<", meta)) >= 0) {
        const qsizetype close = head.indexOf('>', meta);
        const QByteArray tag = head.mid(meta, close < 0 ? -1 : close - meta);
        if (tag.toLower().startsWith("<meta")) {
            name = charsetParameter(tag);
            if (!name.isEmpty())
                return name;
        }
        if (close < 0)
            break;
        meta = close;
    }
    return {};
}

QString decode(const QByteArray &page, const QByteArray &contentType)
{
    if (page.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(page.mid(3));
    const QByteArray name = declared(contentType, page);
    if (name == "utf-8" || name == "utf8")
        return QString::fromUtf8(page);
    if (!name.isEmpty() && !isShiftJis(name)) {
        // A page in another code page (EUC-JP, ISO-2022-JP ...) is read by
        // Qt's converters when they know the name.
        QStringDecoder decoder(name.constData());
        if (decoder.isValid())
            return decoder.decode(page);
    }
    return Cp932::decode(page);
}

} // namespace PageCharset
