#include "appfolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString &overridden()
{
    static QString folder;
    return folder;
}

// An installed program's folder is not the user's to write: its work folder
// is one of the user's own, given the program folder's sample pictures and
// sounds the first time.
QString userAppFolder(const QString &programFolder)
{
    const QString folder = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
                               .filePath(QStringLiteral("Kurumi/app"));
    QDir().mkpath(folder);
    const QDir program(programFolder);
    for (const QFileInfo &file : program.entryInfoList(QDir::Files | QDir::Readable)) {
        const QString target = QDir(folder).filePath(file.fileName());
        // Program code beside the programs (a module, which a package
        // installs without the executable bit) is not the user's.
        if (!file.isExecutable() && file.suffix() != u"so" && !QFileInfo::exists(target))
            QFile::copy(file.filePath(), target);
    }
    return folder;
}

QString programFolder()
{
    static const QString folder = [] {
        const QString program = QCoreApplication::applicationDirPath();
        return isInstalledProgramFolder(program) ? userAppFolder(program) : program;
    }();
    return folder;
}

} // namespace

bool isInstalledProgramFolder(const QString &programFolder)
{
    return !installedPrefix(programFolder).isEmpty();
}

QString installedPrefix(const QString &programFolder)
{
    const QString folder = QDir::cleanPath(QDir::fromNativeSeparators(programFolder));
    const QString installed = u'/' + QDir::cleanPath(QStringLiteral(KURUMI_INSTALLED_APP_DIR));
    if (!folder.endsWith(installed))
        return QString();
    const QString prefix = folder.chopped(installed.size());
    return prefix.isEmpty() ? QStringLiteral("/") : prefix;
}

QString AppFolderPath()
{
    QString folder = overridden().isEmpty() ? programFolder() : overridden();
    while (folder.endsWith(u'/') && folder.size() > 1)
        folder.chop(1);
    return folder == u"/" ? folder : folder + u'/';
}

void setAppFolderPath(const QString &folder)
{
    overridden() = folder;
}
