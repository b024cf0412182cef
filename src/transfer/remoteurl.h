#pragma once

#include <QByteArray>
#include <QString>

// A server folder named by URL: "ftp://", "ftps://" (TLS from the first
// byte, port 990 unless given) or "sftp://", each with an optional user and
// port: scheme://[user@]host[:port][/path]. A password never travels in it.
struct RemoteUrl
{
    enum Scheme { Ftp, Ftps, Sftp };

    Scheme scheme = Ftp;
    QString user;
    QString host;   // without the brackets of an IPv6 address
    int port = 0;   // 0: the scheme's own
    QString path;   // decoded, always beginning with "/"

    // Whether the text names its scheme ("sftp://", "ftps://", "ftp://").
    static bool hasScheme(const QString &text);

    // Reads a URL of the three schemes. False, with the reason, for another
    // scheme, a password in the URL, a missing host, a query or fragment,
    // and control characters anywhere.
    static bool parse(const QString &text, RemoteUrl &url, QString *error = nullptr);

    QString schemeName() const;
    int effectivePort() const;

    // "scheme://host:port/" + the path and `name` below it, percent-encoded
    // for libcurl; `name` is a relative path ("img/a.png") or empty.
    QByteArray address(const QString &name = QString()) const;
    // The folder joined with `name` as the server's own commands take it:
    // below the login folder for FTP ("/www" is "www"), as written for SFTP.
    QString commandPath(const QString &name) const;
    // What the author sees: the URL without anything secret.
    QString display() const;
    // A path percent-encoded segment by segment, the slashes kept.
    static QByteArray encodedPath(const QString &path);

    // The known_hosts name of the server: "host", or "[host]:port" off port 22.
    QString knownHostsName() const;
};
