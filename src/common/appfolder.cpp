#include "appfolder.h"

#include <QCoreApplication>
#include <QDir>

namespace {
QString &overridden()
{
    static QString folder;
    return folder;
}
}

QString AppFolderPath()
{
    QString folder = overridden().isEmpty() ? QCoreApplication::applicationDirPath() : overridden();
    while (folder.endsWith(u'/') && folder.size() > 1)
        folder.chop(1);
    return folder == u"/" ? folder : folder + u'/';
}

void setAppFolderPath(const QString &folder)
{
    overridden() = folder;
}
