/*
 * Turns a typed ftp, ftps or sftp URL into a RemoteUrl and renders it back in the forms its users
 * need. parse checks the text, lets QUrl split it, and keeps only scheme, user, host, port and a
 * decoded path that always starts with a slash; the other members read only those fields. address
 * builds the percent-encoded URL for libcurl, commandPath the path for the server's own commands,
 * display the text the author sees, and knownHostsName the name known_hosts lists the server
 * under.
 */
#include "remoteurl.h"

#include <QUrl>

namespace {

// Lets each rejection in parse store its reason and return false in one statement; a null error
// pointer drops the reason.
bool refuse(QString *error, const QString &reason)
{
    if (error)
        *error = reason;
    return false;
}

bool hasControl(const QString &text)
{
    for (QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return true;
    }
    return false;
}

} // namespace

QByteArray RemoteUrl::encodedPath(const QString &path)
{
    QByteArray encoded;
    // Each segment is encoded alone, so slashes stay literal: "/my site/a.png" gives
    // "/my%20site/a.png"; empty segments from doubled slashes are kept.
    const QStringList segments = path.split(u'/');
    for (qsizetype i = 0; i < segments.size(); ++i) {
        if (i > 0)
            encoded.append('/');
        encoded.append(QUrl::toPercentEncoding(segments[i]));
    }
    return encoded;
}

bool RemoteUrl::hasScheme(const QString &text)
{
    for (const char *scheme : {"sftp://", "ftps://", "ftp://"}) {
        if (text.startsWith(QLatin1String(scheme), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

bool RemoteUrl::parse(const QString &text, RemoteUrl &url, QString *error)
{
    if (hasControl(text))
        return refuse(error, QStringLiteral("URLに改行などの制御文字が含まれています"));
    const QUrl parsed(text, QUrl::StrictMode);
    if (!parsed.isValid())
        return refuse(error, QStringLiteral("URLが正しくありません: ") + parsed.errorString());
    const QString scheme = parsed.scheme().toLower();
    RemoteUrl result;
    if (scheme == u"ftp")
        result.scheme = Ftp;
    else if (scheme == u"ftps")
        result.scheme = Ftps;
    else if (scheme == u"sftp")
        result.scheme = Sftp;
    else
        return refuse(error, QStringLiteral("ftp://、ftps:// か sftp:// で始まるURLではありません"));
    if (!parsed.password().isEmpty())
        return refuse(error, QStringLiteral("パスワードはURLに書けません（キーリング、~/.netrc か KURUMI_PASSWORD から読みます）"));
    if (parsed.hasQuery() || parsed.hasFragment())
        return refuse(error, QStringLiteral("URLに ? や # は使えません"));
    result.host = parsed.host();
    if (result.host.isEmpty())
        return refuse(error, QStringLiteral("URLにサーバー名がありません"));
    result.user = parsed.userName();
    // QUrl gives -1 when no port is written; that becomes 0, meaning the scheme's own port.
    result.port = qMax(0, parsed.port());
    result.path = parsed.path();
    // Checked again after QUrl has decoded them, since a percent-escape such as %0A passes the
    // first check on the raw text.
    if (hasControl(result.user) || hasControl(result.path))
        return refuse(error, QStringLiteral("URLに改行などの制御文字が含まれています"));
    if (!result.path.startsWith(u'/'))
        result.path.prepend(u'/');
    url = result;
    return true;
}

QString RemoteUrl::schemeName() const
{
    switch (scheme) {
    case Ftps:
        return QStringLiteral("ftps");
    case Sftp:
        return QStringLiteral("sftp");
    case Ftp:
        break;
    }
    return QStringLiteral("ftp");
}

int RemoteUrl::effectivePort() const
{
    if (port > 0)
        return port;
    return scheme == Sftp ? 22 : scheme == Ftps ? 990 : 21;
}

static QString joined(const QString &folder, const QString &name)
{
    if (name.isEmpty())
        return folder;
    // ("/www", "a.png") gives "/www/a.png" and ("/", "a.png") gives "/a.png"; only one slash is
    // ever added.
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

QByteArray RemoteUrl::address(const QString &name) const
{
    // A host with a colon is an IPv6 address and needs its brackets back; the brackets and colons
    // are exempt from percent-encoding.
    const QString bracketed = host.contains(u':') ? u'[' + host + u']' : host;
    return schemeName().toLatin1() + "://" + QUrl::toPercentEncoding(bracketed, "[]:") + ':'
           + QByteArray::number(effectivePort()) + encodedPath(joined(path, name));
}

QString RemoteUrl::commandPath(const QString &name) const
{
    // libcurl takes the first slash of an FTP path as the separator: the
    // rest is relative to the login folder.
    const QString full = joined(path, name);
    return scheme == Sftp ? full : full.mid(1);
}

QString RemoteUrl::display() const
{
    QString text = schemeName() + QStringLiteral("://");
    if (!user.isEmpty())
        text += user + u'@';
    text += host.contains(u':') ? u'[' + host + u']' : host;
    if (port > 0)
        text += u':' + QString::number(port);
    return text + path;
}

QString RemoteUrl::knownHostsName() const
{
    const int p = effectivePort();
    // Host "srv" on port 2222 gives "[srv]:2222"; on port 22 it is just "srv".
    return p == 22 ? host : u'[' + host + QStringLiteral("]:") + QString::number(p);
}
