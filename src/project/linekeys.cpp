/*
 * Splits a line at its first "=": "a=b=c" gives key "a" and value "b=c".
 */
#include "linekeys.h"

QString keyBeforeEquals(QStringView line)
{
    const qsizetype e = line.indexOf(u'=');
    return e < 0 ? QString() : line.first(e).toString();
}

QString valueAfterEquals(QStringView line)
{
    const qsizetype e = line.indexOf(u'=');
    return (e < 0 ? line : line.sliced(e + 1)).toString();
}
