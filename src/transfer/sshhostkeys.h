#pragma once

#include <QString>

struct RemoteUrl;
typedef void CURL;

// The SFTP server's host key checked against the user's known_hosts file
// (~/.ssh/known_hosts) while libcurl connects. A known key passes; a key
// that differs from the one on file is always refused; a server not yet on
// file is refused with its fingerprint, so that the caller can show it and
// ask, unless the caller accepts new keys or has accepted that very
// fingerprint. An accepted key is added to the file.
class SshHostKeys
{
public:
    enum class Outcome {
        NotChecked, // no SFTP connection was made
        Known,
        Unknown,    // refused: the fingerprint is in fingerprint()
        Added,      // accepted and added to the file
        Changed,    // refused: the server's key differs from the file's
        NotSaved,   // accepted, but the file could not take it
    };

    // Without a file, $HOME/.ssh/known_hosts as HOME is at each connection.
    explicit SshHostKeys(const QString &knownHostsFile = QString());

    static QString defaultFile();
    QString file() const { return m_file.isEmpty() ? defaultFile() : m_file; }

    // Every new server is accepted (and added) without asking.
    void setAcceptNew(bool accept) { m_acceptNew = accept; }
    // The key with this fingerprint is accepted for the next connection
    // (the author saw it and agreed).
    void acceptFingerprint(const QString &fingerprint) { m_accepted = fingerprint; }

    // Sets the known_hosts file and the check on a request to the server.
    void attach(CURL *easy, const RemoteUrl &server);

    Outcome outcome() const { return m_outcome; }
    // "SHA256:..." as ssh shows it, of the key the server offered.
    QString fingerprint() const { return m_fingerprint; }
    // Why the connection was refused; empty when the key was not the reason.
    QString refusal() const;

private:
    friend struct SshKeyCallback;
    int decide(const struct curl_khkey *found, int match);

    QString m_file;
    QString m_attachedFile; // of the latest connection
    QString m_server;
    bool m_acceptNew = false;
    QString m_accepted;
    Outcome m_outcome = Outcome::NotChecked;
    QString m_fingerprint;
    QString m_saveError;
};
