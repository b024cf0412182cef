#include "inet.h"

#include "ftpreplies.h"
#include "pagecharset.h"
#include "remotesite.h"
#include "remoteurl.h"
#include "sshhostkeys.h"

#include <QDir>

#include "common/safefile.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPointer>
#include <QSaveFile>
#include <QSocketNotifier>
#include <QTimer>
#include <QUrl>

// curl_multi_socket_all() is kept for the nudge below.
#define CURL_DISABLE_DEPRECATION
#include <curl/curl.h>

#include <functional>
#include <optional>

namespace {

// The pieces of "ftp://" + account + ":" + password + "@" + server. The
// three values are typed by the author and not escaped, so the server is
// what follows the last "@" and the account what precedes the first ":".
// The server may be a URL of its own, "sftp://[user@]host[:port][/path]",
// "ftps://..." or "ftp://..." (its user replaces the account).
struct ServerUrl
{
    QString account;
    QString password;
    QString hostPort;
    std::optional<RemoteUrl> remote;

    bool parse(const QString &url)
    {
        if (!url.startsWith(u"ftp://", Qt::CaseInsensitive))
            return false;
        const QString rest = url.mid(6);
        if (parseRemote(rest))
            return true;
        const qsizetype at = rest.lastIndexOf(u'@');
        QString host = at < 0 ? rest : rest.mid(at + 1);
        const qsizetype slash = host.indexOf(u'/');
        if (slash >= 0)
            host.truncate(slash);
        if (host.isEmpty())
            return false;
        for (QChar c : std::as_const(host)) {
            if (c.isSpace() || c.unicode() < 0x20 || c == u'?' || c == u'#' || c == u'\\')
                return false;
        }
        hostPort = host;
        if (at >= 0) {
            const QString userInfo = rest.left(at);
            const qsizetype colon = userInfo.indexOf(u':');
            account = colon < 0 ? userInfo : userInfo.left(colon);
            password = colon < 0 ? QString() : userInfo.mid(colon + 1);
        }
        return true;
    }

    bool parseRemote(const QString &rest)
    {
        qsizetype start = -1;
        for (const QString &scheme : {QStringLiteral("sftp://"), QStringLiteral("ftps://"), QStringLiteral("ftp://")}) {
            if (rest.startsWith(scheme, Qt::CaseInsensitive))
                start = qMax<qsizetype>(start, 0);
            const qsizetype at = rest.lastIndexOf(u'@' + scheme, -1, Qt::CaseInsensitive);
            if (at >= 0)
                start = qMax(start, at + 1);
        }
        RemoteUrl parsed;
        if (start < 0 || !RemoteUrl::parse(rest.mid(start), parsed))
            return false;
        if (start > 0) {
            const QString userInfo = rest.left(start - 1);
            const qsizetype colon = userInfo.indexOf(u':');
            account = colon < 0 ? userInfo : userInfo.left(colon);
            password = colon < 0 ? QString() : userInfo.mid(colon + 1);
        }
        if (!parsed.user.isEmpty())
            account = parsed.user;
        // The window's folders are below the URL's folder; an SFTP server
        // without one starts in the home folder.
        if (parsed.scheme == RemoteUrl::Sftp && parsed.path == u"/")
            parsed.path = QStringLiteral("/~");
        hostPort = parsed.display();
        remote = parsed;
        return true;
    }

    bool sftp() const { return remote && remote->scheme == RemoteUrl::Sftp; }

    QByteArray key() const { return (account + u'\n' + hostPort).toUtf8(); }
};

struct Request
{
    enum Kind { Cd, Pwd, Dir, Get, Put, Close, Page };

    Kind kind = Cd;
    CURL *easy = nullptr;
    curl_slist *quote = nullptr;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    QByteArray body;
    QList<QByteArray> replyLines;
    std::unique_ptr<QSaveFile> target;
    // How much of the target the disk was asked to take while the rest
    // still arrives.
    qint64 handedToDisk = 0;
    std::unique_ptr<QFile> source;
    QString listedDirectory;
    bool listedWithMlsd = false;
    bool askedFeatures = false;
    bool tooLarge = false;
    bool writeFailed = false;
    bool activity = false;
    bool stalled = false;
    bool overdue = false;
    bool aborted = false;
    // SFTP: the folder a CD or PWD ends in (the window's own path below
    // the URL's folder, never the server's).
    QString knownDirectory;
    bool virtualPaths = false;
    // SFTP and FTPS: encrypted whatever the replies say.
    bool secure = false;
    qint64 done = 0;
    qint64 total = 0;
    qint64 reportedDone = -1;

    ~Request()
    {
        if (easy)
            curl_easy_cleanup(easy);
        curl_slist_free_all(quote);
    }
};

size_t onHeader(char *data, size_t size, size_t count, void *user)
{
    auto *request = static_cast<Request *>(user);
    const size_t length = size * count;
    request->replyLines.append(QByteArray(data, qsizetype(length)).trimmed());
    request->activity = true;
    return length;
}

// A download is synced to disk before it replaces the file. Writing back
// what has arrived while the rest is still coming leaves that sync little
// to wait for; the final sync (QSaveFile::commit) still waits for all of it.
void handToDisk(Request &request)
{
    constexpr qint64 Step = 8 * 1024 * 1024;
    QSaveFile &file = *request.target;
    if (file.pos() - request.handedToDisk >= Step && file.flush())
        SafeFile::writeBack(file.handle(), file.pos(), request.handedToDisk, Step);
}

size_t onBody(char *data, size_t size, size_t count, void *user)
{
    auto *request = static_cast<Request *>(user);
    const qsizetype length = qsizetype(size * count);
    request->activity = true;
    if (request->target) {
        if (request->target->write(data, length) != length) {
            request->writeFailed = true;
            return 0;
        }
        handToDisk(*request);
        return size_t(length);
    }
    const qint64 limit = request->kind == Request::Page ? Inet::PageLimit : Inet::ListingLimit;
    if (request->body.size() + length > limit) {
        request->tooLarge = true;
        return 0;
    }
    request->body.append(data, length);
    return size_t(length);
}

size_t onRead(char *buffer, size_t size, size_t count, void *user)
{
    auto *request = static_cast<Request *>(user);
    const qint64 got = request->source->read(buffer, qint64(size * count));
    if (got < 0)
        return CURL_READFUNC_ABORT;
    return size_t(got);
}

int onProgress(void *user, curl_off_t downTotal, curl_off_t downNow, curl_off_t upTotal, curl_off_t upNow)
{
    auto *request = static_cast<Request *>(user);
    const bool up = request->kind == Request::Put;
    const qint64 now = up ? upNow : downNow;
    if (now != request->done)
        request->activity = true;
    request->done = now;
    request->total = up ? (request->source ? request->source->size() : upTotal) : downTotal;
    return 0;
}

QString messageFor(CURLcode code, const Request &request, const SshHostKeys &hostKeys)
{
    if (request.aborted)
        return QStringLiteral("中止しました");
    if (request.overdue)
        return QStringLiteral("サーバーが時間内に応答を終えませんでした");
    if (request.stalled || code == CURLE_OPERATION_TIMEDOUT)
        return QStringLiteral("サーバーの応答がありません");
    if (request.tooLarge)
        return request.kind == Request::Page ? QStringLiteral("ページが大きすぎます（16MBまで）")
                                             : QStringLiteral("ファイルの一覧が大きすぎるため読みませんでした（16MBまで）");
    if (request.writeFailed)
        return QStringLiteral("受け取ったファイルを書き込めませんでした");
    if (code == CURLE_QUOTE_ERROR) {
        // A folder change refused: the server's own words say why.
        QString said;
        for (const QByteArray &line : request.replyLines) {
            if (line.startsWith('4') || line.startsWith('5'))
                said = QString::fromUtf8(line.left(200));
        }
        if (!FtpReplies::isShowableName(said))
            said.clear();
        return QStringLiteral("サーバーに断られました") + (said.isEmpty() ? QString() : QStringLiteral(": ") + said);
    }
    return RemoteOptions::reason(code, request.errorBuffer, &hostKeys);
}

} // namespace

struct Inet::Private
{
    Inet *q;
    CURLM *multi = nullptr;
    QTimer curlTimer;
    QTimer nudge;
    QTimer watchdog;
    QElapsedTimer sinceProgress;
    QElapsedTimer sinceStart;
    QHash<curl_socket_t, std::pair<QSocketNotifier *, QSocketNotifier *>> sockets;

    QString url;
    QString caFile;
    int stallSeconds = DefaultStallSeconds;
    int requestSeconds = DefaultRequestSeconds;

    std::unique_ptr<Request> request;
    // Takes the page of a finished OpenURL request.
    std::function<void(Request &)> pageSink;
    int emitted = NoState;
    QString lastError;
    QString reply;
    qsizetype replyRead = 0;

    // What is known of the server the URL names; forgotten when it changes.
    QByteArray serverKey;
    QString directory; // empty: the login directory
    int mlsd = -1;     // unknown, no, yes
    bool encrypted = false;
    bool connectionOpen = false;
    SshHostKeys hostKeys;

    explicit Private(Inet *owner)
        : q(owner)
    {
        curlTimer.setSingleShot(true);
        QObject::connect(&curlTimer, &QTimer::timeout, q, [this] { act(CURL_SOCKET_TIMEOUT, 0); });
        // libcurl 7.88 may leave an FTP request that is about to open its
        // data connection with no socket to watch and a far timer: it then
        // needs one more turn to go on. Such a turn is given whenever a
        // request runs and libcurl watches no socket.
        nudge.setSingleShot(true);
        nudge.setInterval(5);
        QObject::connect(&nudge, &QTimer::timeout, q, [this] {
            int running = 0;
            curl_multi_socket_all(multi, &running);
            afterAction();
        });
        watchdog.setInterval(250);
        QObject::connect(&watchdog, &QTimer::timeout, q, [this] { checkStall(); });
    }

    ~Private()
    {
        if (request && request->easy)
            curl_multi_remove_handle(multi, request->easy);
        request.reset();
        if (multi)
            curl_multi_cleanup(multi);
        for (auto &pair : sockets) {
            delete pair.first;
            delete pair.second;
        }
    }

    // libcurl tells which sockets to watch; the notifiers call back into it.
    static int onSocketChange(CURL *, curl_socket_t socket, int what, void *user, void *)
    {
        auto *self = static_cast<Private *>(user);
        auto &pair = self->sockets[socket];
        if (!pair.first) {
            pair.first = new QSocketNotifier(qintptr(socket), QSocketNotifier::Read);
            pair.second = new QSocketNotifier(qintptr(socket), QSocketNotifier::Write);
            QObject::connect(pair.first, &QSocketNotifier::activated, self->q,
                             [self, socket] { self->act(socket, CURL_CSELECT_IN); });
            QObject::connect(pair.second, &QSocketNotifier::activated, self->q,
                             [self, socket] { self->act(socket, CURL_CSELECT_OUT); });
        }
        if (what == CURL_POLL_REMOVE) {
            // The notifier may be the one whose signal is running: disable
            // now, delete once control is back in the event loop.
            pair.first->setEnabled(false);
            pair.second->setEnabled(false);
            pair.first->deleteLater();
            pair.second->deleteLater();
            self->sockets.remove(socket);
            return 0;
        }
        pair.first->setEnabled(what == CURL_POLL_IN || what == CURL_POLL_INOUT);
        pair.second->setEnabled(what == CURL_POLL_OUT || what == CURL_POLL_INOUT);
        return 0;
    }

    static int onTimerChange(CURLM *, long timeoutMs, void *user)
    {
        auto *self = static_cast<Private *>(user);
        if (timeoutMs < 0)
            self->curlTimer.stop();
        else
            self->curlTimer.start(int(timeoutMs));
        return 0;
    }

    void act(curl_socket_t socket, int flags)
    {
        int running = 0;
        curl_multi_socket_action(multi, socket, flags, &running);
        afterAction();
    }

    // Runs outside libcurl's callbacks only: signal handlers may process
    // events and so re-enter the notifiers.
    void afterAction()
    {
        Request *current = request.get();
        if (!current)
            return;
        if (sockets.isEmpty())
            nudge.start();
        if (current->activity) {
            current->activity = false;
            sinceProgress.restart();
        }
        if (current->easy && current->kind != Request::Close) {
            curl_off_t lookup = 0, connect = 0, sent = 0, started = 0;
            curl_easy_getinfo(current->easy, CURLINFO_NAMELOOKUP_TIME_T, &lookup);
            curl_easy_getinfo(current->easy, CURLINFO_CONNECT_TIME_T, &connect);
            curl_easy_getinfo(current->easy, CURLINFO_PRETRANSFER_TIME_T, &sent);
            curl_easy_getinfo(current->easy, CURLINFO_STARTTRANSFER_TIME_T, &started);
            const int reached = started > 0 ? Receiving : sent > 0 ? RequestSent : connect > 0 ? Connected : lookup > 0 ? Connecting : Resolving;
            if (!emitUpTo(reached, current))
                return;
            if ((current->kind == Request::Get || current->kind == Request::Put) && current->done != current->reportedDone) {
                current->reportedDone = current->done;
                Q_EMIT q->progress(current->done, current->total);
                if (request.get() != current)
                    return;
            }
        }
        int left = 0;
        while (CURLMsg *message = curl_multi_info_read(multi, &left)) {
            if (message->msg == CURLMSG_DONE && request && message->easy_handle == request->easy) {
                finish(message->data.result);
                return;
            }
        }
    }

    // Emits the states from the last one shown up to `state`, in order.
    // False when a handler ended or replaced the request meanwhile.
    bool emitUpTo(int state, Request *current)
    {
        while (emitted < state) {
            ++emitted;
            Q_EMIT q->StateChanged(emitted);
            if (request.get() != current)
                return false;
        }
        return true;
    }

    void checkStall()
    {
        if (!request)
            return;
        const bool transferring = (request->kind == Request::Get || request->kind == Request::Put) && request->done > 0;
        if (!transferring && sinceStart.elapsed() >= qint64(requestSeconds) * 1000)
            request->overdue = true;
        else if (sinceProgress.elapsed() >= qint64(stallSeconds) * 1000)
            request->stalled = true;
        else
            return;
        finish(CURLE_OPERATION_TIMEDOUT);
    }

    QString replyDirectory(const Request &r) const
    {
        QString found;
        for (const QByteArray &line : r.replyLines) {
            const QString directory = FtpReplies::directoryFrom257(QString::fromUtf8(line));
            if (!directory.isEmpty())
                found = directory;
        }
        return found;
    }

    // Ends the running request: the file it wrote is kept only when it
    // arrived whole, what it learnt of the server is kept, and the final
    // state is announced once the component is idle again.
    void finish(CURLcode code)
    {
        std::unique_ptr<Request> done = std::move(request);
        watchdog.stop();
        bool ok = code == CURLE_OK && !done->tooLarge && !done->writeFailed && !done->stalled && !done->overdue
                  && !done->aborted;
        if (done->easy) {
            // SFTP and implicit FTPS are encrypted from the first byte.
            // Otherwise only a new control connection opens with the
            // greeting (220), and whether it went on under TLS is told by
            // the 234 to AUTH TLS; a data connection also counts as a
            // connection, but says nothing here.
            if (done->kind != Request::Page) {
                if (done->secure)
                    encrypted = true;
                else if (FtpReplies::opensControlConnection(done->replyLines))
                    encrypted = FtpReplies::securedByAuthTls(done->replyLines);
            }
            if (directory.isEmpty() && done->kind != Request::Page && !done->virtualPaths) {
                const char *entry = nullptr;
                // The server's word, sent back in later commands: a path
                // with a control character in it is not taken.
                if (curl_easy_getinfo(done->easy, CURLINFO_FTP_ENTRY_PATH, &entry) == CURLE_OK && entry
                    && FtpReplies::isShowableName(QString::fromUtf8(entry)))
                    directory = QString::fromUtf8(entry);
            }
            curl_multi_remove_handle(multi, done->easy);
        }
        if (done->target) {
            if (ok && !done->target->commit()) {
                ok = false;
                done->writeFailed = true;
            }
            if (!ok)
                done->target->cancelWriting();
        }
        if (done->askedFeatures) {
            // Known only once the feature list came (not after a failed login).
            QStringList lines;
            bool answered = false;
            for (const QByteArray &line : std::as_const(done->replyLines)) {
                lines.append(QString::fromUtf8(line));
                answered = answered || line.startsWith("211");
            }
            if (answered)
                mlsd = FtpReplies::offersMlsd(lines) ? 1 : 0;
        }

        lastError = ok ? QString() : messageFor(code, *done, hostKeys);
        reply.clear();
        replyRead = 0;
        if (ok) {
            switch (done->kind) {
            case Request::Cd: {
                const QString now = done->knownDirectory.isEmpty() ? replyDirectory(*done) : done->knownDirectory;
                if (!now.isEmpty())
                    directory = now;
                break;
            }
            case Request::Pwd: {
                const QString now = done->knownDirectory.isEmpty() ? replyDirectory(*done) : done->knownDirectory;
                if (!now.isEmpty())
                    directory = now;
                reply = now + QStringLiteral("\r\n");
                break;
            }
            case Request::Dir:
                reply = listing(*done);
                break;
            default:
                break;
            }
        }
        if (done->kind == Request::Page) {
            if (pageSink)
                pageSink(*done);
        } else if (done->kind == Request::Close) {
            forgetServer();
        } else {
            connectionOpen = ok;
        }
        const bool wasClose = done->kind == Request::Close;
        done.reset();
        // Idle before the last states: their handlers may start the next
        // request. A quick request still shows each step up to the response.
        const int shown = emitted;
        emitted = NoState;
        if (wasClose) {
            Q_EMIT q->StateChanged(Disconnected);
        } else if (ok) {
            for (int state = shown + 1; state <= ResponseReceived && !request; ++state)
                Q_EMIT q->StateChanged(state);
            if (!request)
                Q_EMIT q->StateChanged(Complete);
        } else {
            Q_EMIT q->StateChanged(Error);
        }
    }

    QString listing(const Request &r) const
    {
        QString text;
        if (!r.listedDirectory.isEmpty() && r.listedDirectory != u"/")
            text.append(u"..\r\n");
        const QStringList lines = QString::fromUtf8(r.body).split(u'\n');
        for (QString line : lines) {
            if (line.endsWith(u'\r'))
                line.chop(1);
            const QString entry = r.listedWithMlsd ? FtpReplies::entryFromMlsd(line) : FtpReplies::entryFromUnixList(line);
            if (!entry.isEmpty())
                text.append(entry).append(u"\r\n");
        }
        return text;
    }

    void forgetServer()
    {
        directory.clear();
        mlsd = -1;
        connectionOpen = false;
    }

    QByteArray serverRoot(const ServerUrl &server) const
    {
        if (server.sftp())
            return server.remote->address() + '/';
        if (server.remote) {
            RemoteUrl top = *server.remote;
            top.path = QStringLiteral("/");
            return top.address();
        }
        return "ftp://" + server.hostPort.toUtf8() + '/';
    }

    // An absolute path names the server's directory; a relative one is taken
    // from the login directory. Over SFTP "/" is the URL's folder.
    QByteArray pathUrl(const ServerUrl &server, const QString &path) const
    {
        if (server.sftp())
            return server.remote->address(path.startsWith(u'/') ? path.mid(1) : path);
        return serverRoot(server) + RemoteUrl::encodedPath(path);
    }

    QString inDirectory(const QString &name) const
    {
        if (name.startsWith(u'/') || directory.isEmpty())
            return name;
        return directory.endsWith(u'/') ? directory + name : directory + u'/' + name;
    }

    void addQuote(Request &r, const QString &command)
    {
        r.quote = curl_slist_append(r.quote, command.toUtf8().constData());
    }

    // libcurl is opened with the first request, not with the component: the
    // editor builds its component at the start and may never transfer.
    void ensureMulti()
    {
        if (multi)
            return;
        RemoteOptions::initCurlOnce();
        multi = curl_multi_init();
        curl_multi_setopt(multi, CURLMOPT_SOCKETFUNCTION, &Private::onSocketChange);
        curl_multi_setopt(multi, CURLMOPT_SOCKETDATA, this);
        curl_multi_setopt(multi, CURLMOPT_TIMERFUNCTION, &Private::onTimerChange);
        curl_multi_setopt(multi, CURLMOPT_TIMERDATA, this);
    }

    void prepare(Request &r, const ServerUrl *server, const QByteArray &address)
    {
        ensureMulti();
        r.easy = curl_easy_init();
        CURL *e = r.easy;
        curl_easy_setopt(e, CURLOPT_URL, address.constData());
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, r.errorBuffer);
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(e, CURLOPT_PATH_AS_IS, 1L);
        curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &onHeader);
        curl_easy_setopt(e, CURLOPT_HEADERDATA, &r);
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &onBody);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, &r);
        curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &onProgress);
        curl_easy_setopt(e, CURLOPT_XFERINFODATA, &r);
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT, long(stallSeconds));
        curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, long(stallSeconds));
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!caFile.isEmpty())
            curl_easy_setopt(e, CURLOPT_CAINFO, caFile.toLocal8Bit().constData());
        if (server && server->remote) {
            RemoteLogin login;
            login.user = server->account;
            login.password = server->password;
            login.caFile = caFile;
            login.hostKeys = &hostKeys;
            login.stallSeconds = stallSeconds;
            RemoteOptions::apply(e, *server->remote, login);
            r.secure = server->remote->scheme != RemoteUrl::Ftp;
            if (server->sftp()) {
                r.virtualPaths = true;
                mlsd = 0; // listings come as "ls -l" lines
            } else {
                curl_easy_setopt(e, CURLOPT_FTP_FILEMETHOD, long(CURLFTPMETHOD_NOCWD));
                if (mlsd < 0) {
                    addQuote(r, QStringLiteral("*FEAT"));
                    r.askedFeatures = true;
                }
            }
        } else if (server) {
            curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "ftp");
            curl_easy_setopt(e, CURLOPT_USERNAME, server->account.toUtf8().constData());
            curl_easy_setopt(e, CURLOPT_PASSWORD, server->password.toUtf8().constData());
            curl_easy_setopt(e, CURLOPT_USE_SSL, long(CURLUSESSL_TRY));
            curl_easy_setopt(e, CURLOPT_FTPSSLAUTH, long(CURLFTPAUTH_TLS));
            curl_easy_setopt(e, CURLOPT_FTP_FILEMETHOD, long(CURLFTPMETHOD_NOCWD));
            curl_easy_setopt(e, CURLOPT_SERVER_RESPONSE_TIMEOUT, long(stallSeconds));
            if (mlsd < 0) {
                // The feature list tells whether listings can be read in
                // the machine format; a server without FEAT is not an error.
                addQuote(r, QStringLiteral("*FEAT"));
                r.askedFeatures = true;
            }
        } else {
            curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
            curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
            curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
            curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
            curl_easy_setopt(e, CURLOPT_FAILONERROR, 1L);
            curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
        }
    }

    bool start(std::unique_ptr<Request> r, QString *error)
    {
        if (r->quote)
            curl_easy_setopt(r->easy, CURLOPT_QUOTE, r->quote);
        if (curl_multi_add_handle(multi, r->easy) != CURLM_OK) {
            // Without a handle, libcurl's reason (the library missing, say).
            if (error)
                *error = QStringLiteral("通信を始められませんでした")
                    + (r->easy ? QString() : QStringLiteral(": ") + QString::fromUtf8(curl_easy_strerror(CURLE_FAILED_INIT)));
            return false;
        }
        request = std::move(r);
        emitted = NoState;
        lastError.clear();
        sinceProgress.start();
        sinceStart.start();
        watchdog.start();
        return true;
    }
};

Inet::Inet(QObject *parent)
    : QObject(parent)
    , d(std::make_unique<Private>(this))
{
}

Inet::~Inet() = default;

QString Inet::URL() const
{
    return d->url;
}

void Inet::setURL(const QString &url)
{
    d->url = url;
}

bool Inet::Execute(const QString &command, QString *error)
{
    return Execute(QString(), command, error);
}

namespace {

bool refuse(QString *error, const QString &reason)
{
    if (error)
        *error = reason;
    return false;
}

// "GET a b": two words, quoted where they hold blanks. An unquoted line
// whose two halves are the same name with blanks ("GET my page my page")
// is taken as that name twice, as the upload window sends it.
bool twoNames(const QString &text, QString &first, QString &second)
{
    QStringList words;
    if (!FtpReplies::splitArguments(text, words))
        return false;
    if (words.size() == 2) {
        first = words[0];
        second = words[1];
        return true;
    }
    if (text.contains(u'"') || text.size() % 2 == 0)
        return false;
    const qsizetype half = text.size() / 2;
    if (text[half] != u' ' || text.left(half) != text.mid(half + 1))
        return false;
    first = second = text.left(half);
    return true;
}

// "CD name" and "DIR path" take the rest of the line as one name, quoted
// or not.
QString oneName(const QString &text)
{
    QStringList words;
    if (text.startsWith(u'"') && FtpReplies::splitArguments(text, words) && words.size() == 1)
        return words[0];
    return text;
}

} // namespace

bool Inet::Execute(const QString &url, const QString &command, QString *error)
{
    if (d->request)
        return refuse(error, QStringLiteral("前の通信がまだ終わっていません"));
    ServerUrl server;
    if (!server.parse(url.isEmpty() ? d->url : url))
        return refuse(error, QStringLiteral("FTPサーバー名が正しくありません"));
    if (server.key() != d->serverKey) {
        d->serverKey = server.key();
        d->forgetServer();
        d->encrypted = false;
    }

    const QString line = command.trimmed();
    const qsizetype blank = line.indexOf(u' ');
    const QString verb = (blank < 0 ? line : line.left(blank)).toUpper();
    const QString rest = blank < 0 ? QString() : line.mid(blank + 1).trimmed();
    if (!FtpReplies::fitsCommandLine(rest))
        return refuse(error, QStringLiteral("名前に改行などの制御文字が含まれています"));

    auto r = std::make_unique<Request>();
    if (server.sftp() && (verb == u"CD" || verb == u"PWD")) {
        // SFTP has no current folder: the component keeps it, and a CD
        // lists the new folder to make sure it is there.
        if ((verb == u"CD") == rest.isEmpty())
            return refuse(error, QStringLiteral("このコマンドは使えません: ") + verb);
        r->kind = verb == u"CD" ? Request::Cd : Request::Pwd;
        QString target = verb == u"CD" ? QDir::cleanPath(u'/' + d->inDirectory(oneName(rest))) : d->directory;
        if (target.isEmpty() || target.startsWith(QStringLiteral("/..")))
            target = QStringLiteral("/");
        QByteArray address = d->pathUrl(server, target);
        if (!address.endsWith('/'))
            address.append('/');
        d->prepare(*r, &server, address);
        if (r->kind == Request::Pwd)
            curl_easy_setopt(r->easy, CURLOPT_NOBODY, 1L);
        r->knownDirectory = target;
    } else if (verb == u"CD" && !rest.isEmpty()) {
        r->kind = Request::Cd;
        d->prepare(*r, &server, d->serverRoot(server));
        curl_easy_setopt(r->easy, CURLOPT_NOBODY, 1L);
        const QString name = oneName(rest);
        if (!name.startsWith(u'/') && !d->directory.isEmpty())
            d->addQuote(*r, QStringLiteral("CWD ") + d->directory);
        d->addQuote(*r, QStringLiteral("CWD ") + name);
        d->addQuote(*r, QStringLiteral("PWD"));
    } else if (verb == u"PWD" && rest.isEmpty()) {
        r->kind = Request::Pwd;
        d->prepare(*r, &server, d->serverRoot(server));
        curl_easy_setopt(r->easy, CURLOPT_NOBODY, 1L);
        if (!d->directory.isEmpty())
            d->addQuote(*r, QStringLiteral("CWD ") + d->directory);
        d->addQuote(*r, QStringLiteral("PWD"));
    } else if (verb == u"DIR") {
        r->kind = Request::Dir;
        const QString path = rest.isEmpty() ? d->directory : d->inDirectory(oneName(rest));
        QByteArray address = d->pathUrl(server, path);
        if (!address.endsWith('/'))
            address.append('/');
        // An absolute path needs the second slash ("ftp://host//dir/").
        d->prepare(*r, &server, address);
        r->listedDirectory = path;
        r->listedWithMlsd = d->mlsd == 1;
        if (r->listedWithMlsd)
            curl_easy_setopt(r->easy, CURLOPT_CUSTOMREQUEST, "MLSD");
    } else if (verb == u"GET" || verb == u"PUT") {
        QString first, second;
        if (!twoNames(rest, first, second))
            return refuse(error, QStringLiteral("ファイル名が正しくありません"));
        const QString remote = verb == u"GET" ? first : second;
        const QString local = verb == u"GET" ? second : first;
        const QString localName = local.section(u'/', -1);
        // A download takes a name of the server's current directory (outside
        // input: no path, no "." or "..") to the local path it was given.
        if (!FtpReplies::isPlainFileName(remote) || !FtpReplies::isPlainFileName(localName))
            return refuse(error, QStringLiteral("このファイル名は使えません: ") + (verb == u"GET" ? remote : local));
        r->kind = verb == u"GET" ? Request::Get : Request::Put;
        d->prepare(*r, &server, d->pathUrl(server, d->inDirectory(remote)));
        if (r->kind == Request::Get) {
            // A link planted under that name must not carry the download
            // out of its folder (QSaveFile would replace the link's target).
            if (!SafeFile::landsInside(local, QFileInfo(local).absolutePath()))
                return refuse(error, QStringLiteral("リンクの先がフォルダーの外にあるため書き込みません: ") + local);
            // The download goes beside the file and replaces it only once
            // it has arrived whole.
            r->target = std::make_unique<QSaveFile>(local);
            r->target->setDirectWriteFallback(false);
            if (!r->target->open(QIODevice::WriteOnly))
                return refuse(error, QStringLiteral("ファイルを書き込めません: ") + local);
            // Larger pieces mean fewer turns through the write callback.
            curl_easy_setopt(r->easy, CURLOPT_BUFFERSIZE, 512L * 1024);
        } else {
            r->source = std::make_unique<QFile>(local);
            if (!r->source->open(QIODevice::ReadOnly))
                return refuse(error, QStringLiteral("ファイルを読めません: ") + local);
            r->total = r->source->size();
            curl_easy_setopt(r->easy, CURLOPT_UPLOAD, 1L);
            curl_easy_setopt(r->easy, CURLOPT_READFUNCTION, &onRead);
            curl_easy_setopt(r->easy, CURLOPT_READDATA, r.get());
            curl_easy_setopt(r->easy, CURLOPT_INFILESIZE_LARGE, curl_off_t(r->total));
            // Larger pieces mean fewer turns through the event loop per file.
            curl_easy_setopt(r->easy, CURLOPT_UPLOAD_BUFFERSIZE, 512L * 1024);
        }
    } else if (verb == u"CLOSE" && rest.isEmpty()) {
        r->kind = Request::Close;
        if (!d->connectionOpen) {
            // Nothing to close: the states still come, after Execute returns.
            d->forgetServer();
            QTimer::singleShot(0, this, [this] {
                Q_EMIT StateChanged(Disconnecting);
                Q_EMIT StateChanged(Disconnected);
            });
            return true;
        }
        d->prepare(*r, &server, d->serverRoot(server));
        curl_easy_setopt(r->easy, CURLOPT_NOBODY, 1L);
        curl_easy_setopt(r->easy, CURLOPT_FORBID_REUSE, 1L);
        // Saying goodbye must not hold the window: libcurl waits for the
        // server's reply to QUIT within this limit.
        curl_easy_setopt(r->easy, CURLOPT_TIMEOUT, 10L);
        if (!d->start(std::move(r), error))
            return false;
        d->emitted = Disconnecting;
        Q_EMIT StateChanged(Disconnecting);
        return true;
    } else {
        return refuse(error, QStringLiteral("このコマンドは使えません: ") + verb);
    }
    return d->start(std::move(r), error);
}

bool Inet::hostAnswers(const QUrl &address, int timeoutMs)
{
    // A plain http URL with CONNECT_ONLY: libcurl resolves and connects,
    // and stops there, with no TLS handshake and no request sent.
    QUrl target;
    target.setScheme(QStringLiteral("http"));
    target.setHost(address.host());
    target.setPort(address.port(address.scheme() == u"https" ? 443 : 80));
    if (target.host().isEmpty())
        return false;
    CURL *easy = curl_easy_init();
    if (!easy)
        return false;
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_URL, target.toEncoded().constData());
    curl_easy_setopt(easy, CURLOPT_CONNECT_ONLY, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, long(timeoutMs));
    curl_easy_setopt(easy, CURLOPT_PROXY, "");
    const bool answered = curl_easy_perform(easy) == CURLE_OK;
    curl_easy_cleanup(easy);
    return answered;
}

bool Inet::StillExecuting() const
{
    return d->request != nullptr;
}

void Inet::abort()
{
    if (!d->request)
        return;
    d->request->aborted = true;
    d->finish(CURLE_ABORTED_BY_CALLBACK);
}

QString Inet::GetChunk(int size)
{
    if (size <= 0 || d->replyRead >= d->reply.size())
        return {};
    qsizetype length = qMin<qsizetype>(size, d->reply.size() - d->replyRead);
    // Never cut a character written as two UTF-16 units in half.
    if (length > 1 && d->replyRead + length < d->reply.size() && d->reply[d->replyRead + length - 1].isHighSurrogate())
        --length;
    const QString chunk = d->reply.mid(d->replyRead, length);
    d->replyRead += length;
    return chunk;
}

bool Inet::OpenURL(const QString &url, QString &text, QString *error)
{
    if (d->request)
        return refuse(error, QStringLiteral("前の通信がまだ終わっていません"));
    if (!url.startsWith(u"http://", Qt::CaseInsensitive) && !url.startsWith(u"https://", Qt::CaseInsensitive))
        return refuse(error, QStringLiteral("http:// で始まるアドレスではありません"));
    auto r = std::make_unique<Request>();
    r->kind = Request::Page;
    d->prepare(*r, nullptr, url.toUtf8());

    QByteArray body;
    QByteArray contentType;
    QEventLoop loop;
    d->pageSink = [&](Request &done) {
        body = std::move(done.body);
        const char *type = nullptr;
        if (curl_easy_getinfo(done.easy, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type)
            contentType = type;
        loop.quit();
    };
    if (!d->start(std::move(r), error)) {
        d->pageSink = nullptr;
        return false;
    }
    // The window keeps running while the page arrives; a second request
    // started from it meanwhile is refused as busy.
    QPointer<Inet> alive(this);
    loop.exec();
    if (!alive)
        return refuse(error, QStringLiteral("通信が中断されました"));
    d->pageSink = nullptr;
    if (!d->lastError.isEmpty())
        return refuse(error, d->lastError);
    text = PageCharset::decode(body, contentType);
    return true;
}

bool Inet::siteOf(const QString &url, const QString &directory, RemoteUrl &site, QString &account, QString &password)
{
    ServerUrl server;
    if (!server.parse(url))
        return false;
    if (!server.remote && !RemoteUrl::parse(QStringLiteral("ftp://") + server.hostPort, site))
        return false;
    if (server.remote)
        site = *server.remote;
    const QString folder = directory.startsWith(u'/') ? directory : u'/' + directory;
    // An FTP path names the server's folder from its root ("//www");
    // over SFTP the window's folders lie below the URL's.
    site.path = server.sftp() ? (site.path.endsWith(u'/') ? site.path.chopped(1) : site.path) + folder : u'/' + folder;
    site.user.clear();
    account = server.account;
    password = server.password;
    return true;
}

QString Inet::unknownHostKey() const
{
    return d->hostKeys.outcome() == SshHostKeys::Outcome::Unknown && !d->lastError.isEmpty() ? d->hostKeys.fingerprint()
                                                                                            : QString();
}

void Inet::acceptHostKey(const QString &fingerprint)
{
    d->hostKeys.acceptFingerprint(fingerprint);
}

void Inet::setKnownHostsFile(const QString &path)
{
    d->hostKeys = SshHostKeys(path);
}

bool Inet::encrypted() const
{
    return d->encrypted;
}

QString Inet::lastError() const
{
    return d->lastError;
}

void Inet::setStallLimit(int seconds)
{
    d->stallSeconds = qMax(1, seconds);
}

void Inet::setRequestLimit(int seconds)
{
    d->requestSeconds = qMax(1, seconds);
}

void Inet::setCaFile(const QString &path)
{
    d->caFile = path;
}
