#include "updatesource.h"

#include "common/appfolder.h"
#include "project/linekeys.h"
#include "project/textlines.h"

#include <QRegularExpression>

QString UpdateSource::url() const
{
    return QStringLiteral("ftp://") + user + u':' + password + u'@' + server;
}

QString UpdateSource::remoteFolder() const
{
    const qsizetype slash = remotePath.lastIndexOf(u'/');
    return slash <= 0 ? (slash == 0 ? QStringLiteral("/") : QString()) : remotePath.left(slash);
}

QString UpdateSource::remoteName() const
{
    return remotePath.section(u'/', -1);
}

QString updateSettingsPath()
{
    return AppFolderPath() + QStringLiteral("KurumiFTP.ini");
}

bool readUpdateSource(const QString &path, UpdateSource &source, QString *error)
{
    QString text;
    if (!TextLines::readAll(path, text, error))
        return false;
    const struct {
        const char16_t *key;
        QString UpdateSource::*field;
    } keys[] = {
        {u"Server", &UpdateSource::server},
        {u"User", &UpdateSource::user},
        {u"Password", &UpdateSource::password},
        {u"RemotePath", &UpdateSource::remotePath},
        {u"PublicKey", &UpdateSource::publicKey},
    };
    bool inSection = false;
    for (const QString &line : text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")))) {
        if (line.startsWith(u'[')) {
            inSection = line.trimmed() == u"[Update]";
            continue;
        }
        const QString key = keyBeforeEquals(line).trimmed();
        if (!inSection || key.isEmpty())
            continue;
        for (const auto &entry : keys) {
            // A password keeps its blanks; the other values lose stray ones.
            if (key == entry.key)
                source.*entry.field = entry.field == &UpdateSource::password ? valueAfterEquals(line)
                                                                              : valueAfterEquals(line).trimmed();
        }
    }
    if (source.server.isEmpty() || source.remotePath.isEmpty() || source.remoteName().isEmpty()) {
        if (error)
            *error = QStringLiteral("更新の取得先が設定されていません");
        return false;
    }
    return true;
}
