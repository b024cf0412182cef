/*
 * Checks a downloaded build's detached signature with libsodium. verify decodes the Base64 key
 * through publicKey, reads the signature through readOwnFile, which refuses links, and checks it
 * against bytes the caller already holds. Each check stops at its first failure and leaves the
 * reason through fail.
 */
#include "updatesignature.h"

#include "common/safefile.h"

#include <sodium.h>

namespace {

// Stores the reason only when the caller passed somewhere to put it, and returns false so each
// check can return its result directly.
bool fail(QString *error, const QString &reason)
{
    if (error)
        *error = reason;
    return false;
}

} // namespace

namespace UpdateSignature {

bool readOwnFile(const QString &path, QByteArray &bytes)
{
    return SafeFile::readInput(path, bytes, nullptr, SafeFile::MaxInputSize, SafeFile::RefuseLinks);
}

QByteArray publicKey(const QString &base64)
{
    const auto decoded = QByteArray::fromBase64Encoding(base64.trimmed().toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    // AbortOnBase64DecodingErrors makes stray characters fail the decode. A key of the wrong
    // length, say 31 bytes, is refused too, and the empty result is what verify reads as no key.
    if (!decoded || decoded.decoded.size() != crypto_sign_PUBLICKEYBYTES)
        return {};
    return decoded.decoded;
}

bool verify(const QByteArray &bytes, const QString &signatureFile, const QString &publicKeyText, QString *error)
{
    if (sodium_init() < 0)
        return fail(error, QStringLiteral("署名を確かめる準備ができません"));
    const QByteArray key = publicKey(publicKeyText);
    if (key.isEmpty())
        return fail(error, QStringLiteral("公開鍵が設定されていません"));
    QByteArray signature;
    // A signature file of any size other than crypto_sign_BYTES is treated the same as a missing
    // one.
    if (!readOwnFile(signatureFile, signature) || signature.size() != crypto_sign_BYTES)
        return fail(error, QStringLiteral("署名ファイルがありません"));
    if (crypto_sign_verify_detached(reinterpret_cast<const unsigned char *>(signature.constData()),
                                    reinterpret_cast<const unsigned char *>(bytes.constData()),
                                    static_cast<unsigned long long>(bytes.size()),
                                    reinterpret_cast<const unsigned char *>(key.constData()))
        != 0)
        return fail(error, QStringLiteral("署名が一致しません"));
    return true;
}

} // namespace UpdateSignature
