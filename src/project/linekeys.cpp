#include "linekeys.h"

QString keyBeforeEquals(const QString &line)
{
    const qsizetype e = line.indexOf(u'=');
    return e < 0 ? QString() : line.left(e);
}

QString valueAfterEquals(const QString &line)
{
    const qsizetype e = line.indexOf(u'=');
    return e < 0 ? line : line.mid(e + 1);
}
