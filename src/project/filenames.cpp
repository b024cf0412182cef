/*
 * Turns slashes and backslashes into underscores, so a typed name cannot leave its folder.
 */
#include "filenames.h"

QString safeFileName(QString name)
{
    return name.replace(u'/', u'_').replace(u'\\', u'_');
}
