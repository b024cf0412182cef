#pragma once

#include "remoteurl.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

class SshHostKeys;
typedef void CURL;

// How a request logs in to a server named by a RemoteUrl.
struct RemoteLogin
{
    QString user;     // the URL's user when empty
    QString password; // empty: ~/.netrc, then for SFTP the SSH key or agent
    QString caFile;   // certificates to trust instead of the system's
    SshHostKeys *hostKeys = nullptr; // required for SFTP
    int stallSeconds = 60;
    // FTPS at most TLS 1.2: for servers whose uploads break under TLS 1.3.
    bool tls12 = false;
};

namespace RemoteOptions {

// libcurl is set up once per process, before the first handle.
void initCurlOnce();

// Sets the login, encryption and host-key options of a libcurl request to
// the server: FTP with TLS when the server offers it, FTPS and SFTP always
// encrypted, the server's certificate or host key always checked.
void apply(CURL *easy, const RemoteUrl &server, const RemoteLogin &login);

// Why a request to the server failed, in the author's words.
QString reason(int code, const char *detail, const SshHostKeys *hostKeys);

// The SSH key file libcurl offers when the author has one (~/.ssh/id_ed25519,
// id_ecdsa, id_rsa, the first found); empty otherwise.
QString sshKeyFile();

} // namespace RemoteOptions

// A folder on a server, worked on request by request over one connection
// kept open between them: the publishing of a page. Each call waits until
// its request has ended.
class RemoteSite
{
public:
    RemoteSite(const RemoteUrl &folder, const RemoteLogin &login);
    ~RemoteSite();
    RemoteSite(const RemoteSite &) = delete;
    RemoteSite &operator=(const RemoteSite &) = delete;

    const RemoteUrl &folder() const { return m_folder; }

    // Bytes sent of the current upload.
    std::function<void(qint64 done, qint64 total)> progress;

    // Reads a small file of the folder (at most `limit` bytes); an absent
    // file (or folder) is no failure: `found` tells.
    [[nodiscard]] bool fetch(const QString &name, QByteArray &bytes, bool &found, qint64 limit, QString *error);

    // Sends the local file to `name` (a relative path) in the folder,
    // creating missing folders on the way; then runs the server commands
    // given as pairs of relative names (from, to), on the same connection.
    // An FTPS upload cut off by the server is tried once more over TLS 1.2
    // (vsftpd 3.0 loses uploads over TLS 1.3), and so are the later ones.
    [[nodiscard]] bool put(const QString &localPath, const QString &name, const QList<QStringList> &renames,
                           QString *error);

private:
    bool perform(QString *error);

    RemoteUrl m_folder;
    RemoteLogin m_login;
    CURL *m_easy = nullptr;
    int m_lastCode = 0;
    char m_errorBuffer[256] = {};
};
