#include "pagetext.h"

QString scriptText(const QString &value, QChar quote)
{
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c == quote) {
            out += u'\\';
            out += c;
        } else if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < value.size() && value[i + 1] == u'\n')
                ++i;
            out += QLatin1String("\\n");
        } else if (c == u'<' && i + 1 < value.size() && value[i + 1] == u'/') {
            out += QLatin1String("<\\");
        } else {
            out += c;
        }
    }
    return out;
}

QString attributeText(const QString &value)
{
    QString out = value;
    return out.replace(u'"', QLatin1String("&quot;"));
}
