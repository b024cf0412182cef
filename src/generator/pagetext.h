#pragma once

#include <QChar>
#include <QString>
#include <QStringBuilder>

// How values of the project are put into the page. A value the author typed
// as plain text must never end the literal or the script it stands in;
// what the author typed on purpose as script (escapes such as "\n", action
// code) goes through untouched, so only these things change: the delimiting
// quote is escaped (unless the author escaped it already), a backslash that
// would escape the closing quote is doubled, a real line break becomes "\n",
// and "</" becomes "<\/" so the text cannot close the script element.
QString scriptText(const QString &value, QChar quote = QLatin1Char('\''));

// A value inside a double-quoted HTML attribute: a double quote becomes "&quot;".
QString attributeText(const QString &value);

// A value shown as HTML text (the title, menu options, labels): "<" becomes
// "&lt;", which the browser shows as the same letter, so the value cannot
// open or close an element. Entities the author typed stay as typed.
QString htmlText(const QString &value);

// A value inside a script comment, block or line: it can neither end the
// comment ("*/" becomes "*\/", a line break becomes a space) nor the script
// element ("</" becomes "<\/").
QString commentText(const QString &value);

// A whole number as a piece of a line built with QStringBuilder: its digits
// are written into the line itself. The page numbers every entry several
// times over, and a string of its own for each number was a good part of
// writing it.
struct Decimal
{
    qint64 value;
};

template <>
struct QConcatenable<Decimal>
{
    using type = Decimal;
    using ConvertTo = QString;
    enum { ExactSize = true };
    static qsizetype size(Decimal d)
    {
        qsizetype n = d.value < 0 ? 2 : 1;
        for (quint64 v = magnitude(d.value); v >= 10; v /= 10)
            ++n;
        return n;
    }
    static void appendTo(Decimal d, QChar *&out)
    {
        if (d.value < 0)
            *out++ = u'-';
        char16_t buffer[20];
        int n = 0;
        quint64 v = magnitude(d.value);
        do {
            buffer[n++] = char16_t(u'0' + v % 10);
            v /= 10;
        } while (v > 0);
        while (n > 0)
            *out++ = QChar(buffer[--n]);
    }

private:
    static quint64 magnitude(qint64 v) { return v < 0 ? quint64(0) - quint64(v) : quint64(v); }
};
