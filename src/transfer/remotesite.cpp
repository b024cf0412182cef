/*
 * Drives one libcurl easy handle per RemoteSite for FTP, FTPS and SFTP requests against one
 * folder. Each fetch and put resets the handle, reapplies RemoteOptions::apply and then its own
 * options before performing. This keeps an earlier request's options from carrying over, while the
 * connection can still be reused. Failures become messages through RemoteOptions::reason, which
 * prefers a host-key refusal over the libcurl code. put reports upload progress through the public
 * progress member and runs rename commands after the upload on the same connection.
 */
#include "remotesite.h"

#include "sshhostkeys.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <curl/curl.h>

namespace {

// Collects a download of up to limit bytes; tooLarge tells a refused body apart from other
// failures.
struct Sink
{
    QByteArray bytes;
    qint64 limit = 0;
    bool tooLarge = false;
};

size_t onBody(char *data, size_t size, size_t count, void *user)
{
    auto *sink = static_cast<Sink *>(user);
    const qsizetype length = qsizetype(size * count);
    // Returning a count other than the one offered makes libcurl abort with a write error. With a
    // limit of 100, 60 bytes held and 50 offered, the whole chunk is refused.
    if (sink->bytes.size() + length > sink->limit) {
        sink->tooLarge = true;
        return 0;
    }
    sink->bytes.append(data, length);
    return size_t(length);
}

size_t onRead(char *buffer, size_t size, size_t count, void *user)
{
    const qint64 got = static_cast<QFile *>(user)->read(buffer, qint64(size * count));
    // A read error aborts the upload instead of sending a short file; a return of 0 at end of file
    // ends it normally.
    return got < 0 ? CURL_READFUNC_ABORT : size_t(got);
}

int onProgress(void *user, curl_off_t, curl_off_t, curl_off_t upTotal, curl_off_t upNow)
{
    const auto *report = static_cast<std::function<void(qint64, qint64)> *>(user);
    if (*report)
        (*report)(upNow, upTotal);
    // Returning 0 lets the transfer go on.
    return 0;
}

// A path as the server's SFTP commands read it: in double quotes, with
// quotes and backslashes escaped.
QString sftpQuoted(const QString &path)
{
    QString escaped = path;
    // Backslashes are escaped before quotes, so the backslash added in front of each quote is not
    // doubled again.
    escaped.replace(u'\\', QStringLiteral("\\\\")).replace(u'"', QStringLiteral("\\\""));
    return u'"' + escaped + u'"';
}

} // namespace

void RemoteOptions::initCurlOnce()
{
    static const bool done = [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        return true;
    }();
    Q_UNUSED(done);
}

void RemoteOptions::apply(CURL *easy, const RemoteUrl &server, const RemoteLogin &login)
{
    // Keeps libcurl from using signals.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // Only the URL's own scheme is allowed, so the request cannot switch to another protocol.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, server.schemeName().toLatin1().constData());
    const QString user = login.user.isEmpty() ? server.user : login.user;
    if (!user.isEmpty())
        curl_easy_setopt(easy, CURLOPT_USERNAME, user.toUtf8().constData());
    // Without a password, ~/.netrc may supply one; a missing .netrc is no error.
    if (!login.password.isEmpty())
        curl_easy_setopt(easy, CURLOPT_PASSWORD, login.password.toUtf8().constData());
    else
        curl_easy_setopt(easy, CURLOPT_NETRC, long(CURL_NETRC_OPTIONAL));
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, long(login.stallSeconds));
    // A transfer slower than one byte a second for stallSeconds is aborted, so a silent server
    // cannot hang the call.
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, long(login.stallSeconds));
    if (server.scheme == RemoteUrl::Sftp) {
        long methods = CURLSSH_AUTH_PUBLICKEY | CURLSSH_AUTH_AGENT | CURLSSH_AUTH_KEYBOARD;
        if (!login.password.isEmpty())
            methods |= CURLSSH_AUTH_PASSWORD;
        curl_easy_setopt(easy, CURLOPT_SSH_AUTH_TYPES, methods);
        // Without a key file of its own libcurl would try "id_rsa" in the
        // current folder as well.
        const QString key = sshKeyFile();
        // With no key file, public-key login is dropped from the methods, leaving agent and
        // keyboard, plus password when one is given.
        if (!key.isEmpty())
            curl_easy_setopt(easy, CURLOPT_SSH_PRIVATE_KEYFILE, QFile::encodeName(key).constData());
        else
            curl_easy_setopt(easy, CURLOPT_SSH_AUTH_TYPES, methods & ~long(CURLSSH_AUTH_PUBLICKEY));
        if (login.hostKeys)
            login.hostKeys->attach(easy, server);
        return;
    }
    // Plain FTP tries to upgrade to TLS and carries on unencrypted if the server declines; FTPS
    // fails without TLS.
    curl_easy_setopt(easy, CURLOPT_USE_SSL, long(server.scheme == RemoteUrl::Ftps ? CURLUSESSL_ALL : CURLUSESSL_TRY));
    curl_easy_setopt(easy, CURLOPT_FTPSSLAUTH, long(CURLFTPAUTH_TLS));
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // Setting both the minimum and the maximum to TLS 1.2 pins that version.
    if (login.tls12)
        curl_easy_setopt(easy, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2) | long(CURL_SSLVERSION_MAX_TLSv1_2));
    if (!login.caFile.isEmpty())
        curl_easy_setopt(easy, CURLOPT_CAINFO, QFile::encodeName(login.caFile).constData());
    curl_easy_setopt(easy, CURLOPT_SERVER_RESPONSE_TIMEOUT, long(login.stallSeconds));
}

QString RemoteOptions::reason(int code, const char *detail, const SshHostKeys *hostKeys)
{
    // A host-key refusal explains a failure better than the libcurl code, so it is checked first.
    if (hostKeys) {
        if (const QString refused = hostKeys->refusal(); !refused.isEmpty())
            return refused;
    }
    switch (CURLcode(code)) {
    case CURLE_LOGIN_DENIED:
        return QStringLiteral("ログインできませんでした（アカウント名かパスワードが違います）");
    case CURLE_COULDNT_RESOLVE_HOST:
        return QStringLiteral("サーバー名が見つかりません");
    case CURLE_COULDNT_CONNECT:
        return QStringLiteral("サーバーに接続できませんでした");
    case CURLE_REMOTE_ACCESS_DENIED:
        return QStringLiteral("サーバーのフォルダーに入れないか、書き込めません");
    case CURLE_REMOTE_FILE_NOT_FOUND:
        return QStringLiteral("サーバーにそのファイルがありません");
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
        return QStringLiteral("サーバーの証明書を確かめられませんでした");
    case CURLE_OPERATION_TIMEDOUT:
        return QStringLiteral("サーバーの応答がありません");
    default:
        break;
    }
    const QString text = QString::fromUtf8(detail);
    // Codes not mapped above show the error-buffer text, or libcurl's generic message for the code
    // when the buffer is empty.
    return QStringLiteral("通信エラー: ") + (text.isEmpty() ? QString::fromUtf8(curl_easy_strerror(CURLcode(code))) : text);
}

QString RemoteOptions::sshKeyFile()
{
    for (const char *name : {"id_ed25519", "id_ecdsa", "id_rsa"}) {
        const QString path = QDir::homePath() + QStringLiteral("/.ssh/") + QLatin1String(name);
        if (QFileInfo(path).isFile())
            return path;
    }
    return {};
}

RemoteSite::RemoteSite(const RemoteUrl &folder, const RemoteLogin &login)
    : m_folder(folder)
    , m_login(login)
{
    RemoteOptions::initCurlOnce();
    m_easy = curl_easy_init();
}

RemoteSite::~RemoteSite()
{
    curl_easy_cleanup(m_easy);
}

bool RemoteSite::perform(QString *error)
{
    // The buffer is cleared first so a stale message from an earlier request is never reported.
    m_errorBuffer[0] = 0;
    const CURLcode code = curl_easy_perform(m_easy);
    // Kept so that put can tell an upload that was cut off (CURLE_PARTIAL_FILE) from other
    // failures.
    m_lastCode = int(code);
    if (code == CURLE_OK)
        return true;
    if (error)
        *error = RemoteOptions::reason(code, m_errorBuffer, m_login.hostKeys);
    return false;
}

bool RemoteSite::fetch(const QString &name, QByteArray &bytes, bool &found, qint64 limit, QString *error)
{
    // One handle for every request: its connection stays open between them.
    curl_easy_reset(m_easy);
    RemoteOptions::apply(m_easy, m_folder, m_login);
    curl_easy_setopt(m_easy, CURLOPT_ERRORBUFFER, m_errorBuffer);
    curl_easy_setopt(m_easy, CURLOPT_URL, m_folder.address(name).constData());
    // One RETR with the whole path: a missing folder reads as a missing file.
    curl_easy_setopt(m_easy, CURLOPT_FTP_FILEMETHOD, long(CURLFTPMETHOD_NOCWD));
    Sink sink;
    sink.limit = limit;
    curl_easy_setopt(m_easy, CURLOPT_WRITEFUNCTION, &onBody);
    curl_easy_setopt(m_easy, CURLOPT_WRITEDATA, &sink);
    m_errorBuffer[0] = 0;
    const CURLcode code = curl_easy_perform(m_easy);
    // found is false both for a missing file and for any failure, including a body over the limit.
    found = code == CURLE_OK;
    if (code == CURLE_REMOTE_FILE_NOT_FOUND) {
        bytes.clear();
        return true;
    }
    if (sink.tooLarge) {
        if (error)
            *error = QStringLiteral("サーバーの %1 が大きすぎます").arg(name);
        return false;
    }
    if (code != CURLE_OK) {
        if (error)
            *error = RemoteOptions::reason(code, m_errorBuffer, m_login.hostKeys);
        return false;
    }
    bytes = sink.bytes;
    return true;
}

bool RemoteSite::put(const QString &localPath, const QString &name, const QList<QStringList> &renames,
                     QString *error)
{
    QFile source(localPath);
    if (!source.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("ファイルを読めません: ") + localPath;
        return false;
    }
    curl_easy_reset(m_easy);
    RemoteOptions::apply(m_easy, m_folder, m_login);
    curl_easy_setopt(m_easy, CURLOPT_ERRORBUFFER, m_errorBuffer);
    curl_easy_setopt(m_easy, CURLOPT_URL, m_folder.address(name).constData());
    curl_easy_setopt(m_easy, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(m_easy, CURLOPT_READFUNCTION, &onRead);
    curl_easy_setopt(m_easy, CURLOPT_READDATA, &source);
    curl_easy_setopt(m_easy, CURLOPT_INFILESIZE_LARGE, curl_off_t(source.size()));
    // Missing folders along the path of name are created before the upload.
    curl_easy_setopt(m_easy, CURLOPT_FTP_CREATE_MISSING_DIRS, long(CURLFTP_CREATE_DIR_RETRY));
    // Progress callbacks are off by default. onProgress gets the address of the progress member,
    // so it calls whatever that member holds at the moment each report arrives.
    curl_easy_setopt(m_easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(m_easy, CURLOPT_XFERINFOFUNCTION, &onProgress);
    curl_easy_setopt(m_easy, CURLOPT_XFERINFODATA, &progress);

    // The renames run on the same connection once the file has arrived.
    // FTP commands run in the file's folder, which is the site's folder
    // for the files put last; SFTP commands take full paths.
    curl_slist *commands = nullptr;
    for (const QStringList &pair : renames) {
        QStringList lines;
        // In libcurl's quote syntax, a leading * lets that command fail without failing the
        // request, which is how the rm of a missing target passes.
        if (m_folder.scheme == RemoteUrl::Sftp) {
            const QString from = sftpQuoted(m_folder.commandPath(pair[0]));
            const QString to = sftpQuoted(m_folder.commandPath(pair[1]));
            // SFTP's rename does not replace a file: the old one goes first
            // (a missing one is fine).
            lines << QStringLiteral("*rm ") + to << QStringLiteral("rename ") + from + u' ' + to;
        } else {
            // FTP renames carry the relative names unquoted, which is why Publisher accepts only
            // names whose segments pass the FtpReplies checks.
            lines << QStringLiteral("RNFR ") + pair[0] << QStringLiteral("RNTO ") + pair[1];
        }
        for (const QString &line : std::as_const(lines))
            commands = curl_slist_append(commands, line.toUtf8().constData());
    }
    if (commands)
        curl_easy_setopt(m_easy, CURLOPT_POSTQUOTE, commands);
    bool ok = perform(error);
    // The retry needs the file rewound to its start; if the seek fails, there is no retry and the
    // first error stands. tls12 is stored in m_login, so later apply calls on this site start at
    // TLS 1.2.
    if (!ok && m_lastCode == CURLE_PARTIAL_FILE && m_folder.scheme != RemoteUrl::Sftp && !m_login.tls12
        && source.seek(0)) {
        m_login.tls12 = true;
        curl_easy_setopt(m_easy, CURLOPT_SSLVERSION, long(CURL_SSLVERSION_TLSv1_2) | long(CURL_SSLVERSION_MAX_TLSv1_2));
        ok = perform(error);
    }
    // The option is cleared before the list is freed, because the handle keeps the pointer until
    // it is reset.
    curl_easy_setopt(m_easy, CURLOPT_POSTQUOTE, nullptr);
    curl_slist_free_all(commands);
    return ok;
}
