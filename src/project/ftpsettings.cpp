#include "ftpsettings.h"

#include "linekeys.h"
#include "textlines.h"

bool FtpSettings::load(const QString &path)
{
    QStringList lines;
    if (!TextLines::read(path, lines))
        return false;
    for (const QString &line : std::as_const(lines)) {
        if (keyBeforeEquals(line) == u"strFTPMascotName")
            strFTPMascotName = valueAfterEquals(line);
    }
    return true;
}
