#pragma once

#include <QObject>
#include <QString>

#include <memory>

class QUrl;
struct RemoteUrl;

// The transfer component: one request at a time over FTP or HTTP, run by
// libcurl's multi interface on the thread that owns the object (socket
// notifiers and a timer, no thread of its own). Callers start a request with
// Execute(), poll StillExecuting() while their window keeps processing
// events, follow StateChanged(), and read a listing or a directory with
// GetChunk() once the request is complete.
//
// FTP commands: "CD /", "CD " + name, "DIR /", "DIR", "PWD",
// "GET " + remote + " " + local, "PUT " + local + " " + remote, "CLOSE".
// A name holding blanks is written in double quotes. The URL names the
// server as "ftp://" + account + ":" + password + "@" + server; the account
// and password reach libcurl as separate options, so any character of the
// password works and the password never appears in a URL libcurl logs.
//
// Explicit TLS is used whenever the server offers it, with the server's
// certificate checked; encrypted() tells whether the connection is. The
// server may also be "sftp://[user@]host[:port][/path]" or "ftps://..."
// (TLS from the start, port 990): its user replaces the account, and over
// SFTP "/" is the URL's folder (the home folder without one). An SFTP
// server's key is checked against ~/.ssh/known_hosts; a server not yet
// there is refused with unknownHostKey() set, for the caller to ask the
// author and try again after acceptHostKey().
class Inet : public QObject
{
    Q_OBJECT

public:
    enum State {
        NoState = 0,
        Resolving = 1,
        Resolved = 2,
        Connecting = 3,
        Connected = 4,
        Requesting = 5,
        RequestSent = 6,
        Receiving = 7,
        ResponseReceived = 8,
        Disconnecting = 9,
        Disconnected = 10,
        Error = 11,
        Complete = 12,
    };
    Q_ENUM(State)

    // A web page larger than this is no mascot page; the fetch stops.
    static constexpr qint64 PageLimit = 16 * 1024 * 1024;
    // A listing larger than this is refused: a server could otherwise fill
    // the memory and hold the window with millions of names.
    static constexpr qint64 ListingLimit = 16 * 1024 * 1024;
    // A request that makes no progress for this long ends in state 11.
    static constexpr int DefaultStallSeconds = 60;
    // A request that has not ended after this long ends in state 11 even
    // while a trickle of bytes keeps it from stalling (a greeting that never
    // ends). A file transfer is held to it only until its data flows.
    static constexpr int DefaultRequestSeconds = 120;

    explicit Inet(QObject *parent = nullptr);
    ~Inet() override;

    QString URL() const;
    void setURL(const QString &url);

    // Starts a command on the given server URL (the stored URL when empty)
    // and returns at once. False, with the reason, when the request cannot
    // start: another one runs, the command or URL is malformed, or a
    // download would write a file outside the name it was given.
    bool Execute(const QString &url, const QString &command, QString *error = nullptr);
    bool Execute(const QString &command, QString *error = nullptr);

    bool StillExecuting() const;
    // Ends the running request at once, in state 11 ("中止しました"); a
    // partial download is dropped. Nothing happens when none runs.
    void abort();

    // The next piece (at most `size` characters) of the completed request's
    // reply text; empty when everything is read.
    QString GetChunk(int size);

    // Fetches a web page, keeping the caller's window alive while it waits,
    // and returns its text decoded by its declared charset. False with the
    // reason on failure (the text is then left as it was).
    bool OpenURL(const QString &url, QString &text, QString *error = nullptr);

    // Whether the latest FTP control connection runs under TLS, as
    // negotiated when it was opened (later requests that reuse it, and their
    // data connections, leave it as it is).
    bool encrypted() const;
    // Why the latest request failed; empty after success.
    QString lastError() const;

    // The fingerprint of the SFTP server key the latest request refused
    // because it is not yet known; empty otherwise.
    QString unknownHostKey() const;
    // Accepts the key with this fingerprint on the next connection and
    // adds it to the known hosts.
    void acceptHostKey(const QString &fingerprint);
    // The server folder `directory` (a path as PWD gives it) of the server
    // `url` names, as "ftp://" + account + ":" + password + "@" + server,
    // with the login it takes; false when the URL is malformed.
    static bool siteOf(const QString &url, const QString &directory, RemoteUrl &site, QString &account,
                       QString &password);

    // Whether the host of `address` takes a TCP connection on its port (443
    // for https, 80 otherwise when the address names none) within
    // `timeoutMs`, name lookup included. Blocks the caller.
    static bool hostAnswers(const QUrl &address, int timeoutMs);

    // For tests: the known hosts file instead of ~/.ssh/known_hosts.
    void setKnownHostsFile(const QString &path);

    // For tests: shorter stall and request limits, and a CA file to trust
    // instead of the system's store.
    void setStallLimit(int seconds);
    void setRequestLimit(int seconds);
    void setCaFile(const QString &path);

Q_SIGNALS:
    void StateChanged(int state);
    // Bytes done of the total (0 when unknown) while a GET or PUT runs.
    void progress(qint64 done, qint64 total);

private:
    struct Private;
    std::unique_ptr<Private> d;
};
