/*
 * Checks an SFTP server's host key while libcurl connects and, when allowed, appends a new key to
 * known_hosts. attach resets the last outcome, fixes the file for this connection and registers
 * onKey as libcurl's key callback with this object as its data. libcurl then calls decide with the
 * offered key and how it matched the file; decide records a fingerprint and an outcome and answers
 * accept or reject, and refusal turns the outcome into a message afterwards.
 */
#include "sshhostkeys.h"

#include "remoteurl.h"

#include "common/safefile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <curl/curl.h>

namespace {

QByteArray keyBlob(const curl_khkey &key)
{
    // libcurl hands the key raw with its length, or as base64 text with a length of 0; both become
    // the raw blob.
    if (key.len > 0)
        return QByteArray(key.key, qsizetype(key.len));
    return QByteArray::fromBase64(QByteArray(key.key));
}

// The key type is the blob's first field: a length and the name.
QByteArray keyTypeName(const QByteArray &blob)
{
    if (blob.size() < 4)
        return {};
    const quint32 length = qFromBigEndian<quint32>(blob.constData());
    // A zero length, one over 64, or one running past the blob gives an empty name, which decide
    // rejects as Changed.
    if (length == 0 || length > 64 || qsizetype(length) + 4 > blob.size())
        return {};
    const QByteArray name = blob.mid(4, qsizetype(length));
    for (char c : name) {
        // Only letters, digits, '-', '@' and '.' pass, so the name cannot carry a blank or newline
        // into the line written below.
        if (!(QChar::fromLatin1(c).isLetterOrNumber() || c == '-' || c == '@' || c == '.'))
            return {};
    }
    return name;
}

} // namespace

SshHostKeys::SshHostKeys(const QString &knownHostsFile)
    : m_file(knownHostsFile)
{
}

QString SshHostKeys::defaultFile()
{
    return QDir::homePath() + QStringLiteral("/.ssh/known_hosts");
}

struct SshKeyCallback
{
    static int onKey(CURL *, const curl_khkey *, const curl_khkey *found, curl_khmatch match, void *user)
    {
        return static_cast<SshHostKeys *>(user)->decide(found, int(match));
    }
};

void SshHostKeys::attach(CURL *easy, const RemoteUrl &server)
{
    m_server = server.knownHostsName();
    m_outcome = Outcome::NotChecked;
    m_fingerprint.clear();
    m_saveError.clear();
    // Kept so that decide appends to the very file libcurl was told to read.
    m_attachedFile = file();
    curl_easy_setopt(easy, CURLOPT_SSH_KNOWNHOSTS, QFile::encodeName(m_attachedFile).constData());
    curl_easy_setopt(easy, CURLOPT_SSH_KEYFUNCTION, &SshKeyCallback::onKey);
    curl_easy_setopt(easy, CURLOPT_SSH_KEYDATA, this);
}


int SshHostKeys::decide(const curl_khkey *found, int match)
{
    const QByteArray blob = found ? keyBlob(*found) : QByteArray();
    m_fingerprint = QStringLiteral("SHA256:")
                    + QString::fromLatin1(QCryptographicHash::hash(blob, QCryptographicHash::Sha256)
                                              .toBase64(QByteArray::OmitTrailingEquals));
    if (match == CURLKHMATCH_OK) {
        m_outcome = Outcome::Known;
        return CURLKHSTAT_FINE;
    }
    // Any result other than OK or MISSING, or a missing key with no bytes, is refused as Changed.
    if (match != CURLKHMATCH_MISSING || blob.isEmpty()) {
        m_outcome = Outcome::Changed;
        return CURLKHSTAT_REJECT;
    }
    // A new key passes only with accept-new on or when its fingerprint equals the one given to
    // acceptFingerprint.
    if (!m_acceptNew && m_fingerprint != m_accepted) {
        m_outcome = Outcome::Unknown;
        return CURLKHSTAT_REJECT;
    }
    const QByteArray type = keyTypeName(blob);
    if (type.isEmpty()) {
        m_outcome = Outcome::Changed;
        return CURLKHSTAT_REJECT;
    }
    // The line is added to what the file holds, as ssh would append it; the
    // file is never rewritten from libcurl's reading of it, which stops at
    // the first line it does not understand.
    QFile current(m_attachedFile);
    QByteArray lines;
    if (current.exists()) {
        if (!current.open(QIODevice::ReadOnly)) {
            m_saveError = SafeFile::reasonOf(current);
            m_outcome = Outcome::NotSaved;
            return CURLKHSTAT_REJECT;
        }
        lines = current.readAll();
        current.close();
        // A last line without a newline gets one, so the new entry starts a line of its own.
        if (!lines.isEmpty() && !lines.endsWith('\n'))
            lines.append('\n');
    }
    lines += m_server.toUtf8() + ' ' + type + ' ' + blob.toBase64() + '\n';
    const QString folder = QFileInfo(m_attachedFile).absolutePath();
    // mkpath creates the folder when missing; if it or the write fails, the key is refused as
    // NotSaved, with the system's reason when the write gave none.
    if (!QDir().mkpath(folder) || !SafeFile::write(m_attachedFile, lines, &m_saveError, SafeFile::OwnerOnly)) {
        if (m_saveError.isEmpty())
            m_saveError = SafeFile::lastSystemReason();
        m_outcome = Outcome::NotSaved;
        return CURLKHSTAT_REJECT;
    }
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    m_outcome = Outcome::Added;
    return CURLKHSTAT_FINE;
}

QString SshHostKeys::refusal() const
{
    switch (m_outcome) {
    case Outcome::Unknown:
        return QStringLiteral("サーバー %1 の鍵はまだ登録されていません（鍵の指紋 %2）。指紋を確かめてから受け入れてください")
            .arg(m_server, m_fingerprint);
    case Outcome::Changed:
        return QStringLiteral("サーバー %1 の鍵が登録されたものと違います（鍵の指紋 %2）。なりすましの恐れがあるため接続しません。"
                              "サーバーの鍵を替えたのなら %3 から古い鍵を消してください")
            .arg(m_server, m_fingerprint, QDir::toNativeSeparators(m_attachedFile));
    case Outcome::NotSaved:
        return QStringLiteral("サーバーの鍵を %1 に登録できませんでした: %2").arg(QDir::toNativeSeparators(m_attachedFile), m_saveError);
    default:
        return {};
    }
}
