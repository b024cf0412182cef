#include "updatesignature.h"

#include <QFile>

#include <sodium.h>

namespace {

bool fail(QString *error, const QString &reason)
{
    if (error)
        *error = reason;
    return false;
}

bool readAll(const QString &path, QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    bytes = file.readAll();
    return file.error() == QFileDevice::NoError;
}

} // namespace

namespace UpdateSignature {

QByteArray publicKey(const QString &base64)
{
    const auto decoded = QByteArray::fromBase64Encoding(base64.trimmed().toLatin1(),
                                                        QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() != crypto_sign_PUBLICKEYBYTES)
        return {};
    return decoded.decoded;
}

bool verify(const QString &file, const QString &signatureFile, const QString &publicKeyText, QString *error)
{
    if (sodium_init() < 0)
        return fail(error, QStringLiteral("署名を確かめる準備ができません"));
    const QByteArray key = publicKey(publicKeyText);
    if (key.isEmpty())
        return fail(error, QStringLiteral("公開鍵が設定されていません"));
    QByteArray signature;
    if (!readAll(signatureFile, signature) || signature.size() != crypto_sign_BYTES)
        return fail(error, QStringLiteral("署名ファイルがありません"));
    QByteArray bytes;
    if (!readAll(file, bytes))
        return fail(error, QStringLiteral("ダウンロードしたファイルを読めません"));
    if (crypto_sign_verify_detached(reinterpret_cast<const unsigned char *>(signature.constData()),
                                    reinterpret_cast<const unsigned char *>(bytes.constData()),
                                    static_cast<unsigned long long>(bytes.size()),
                                    reinterpret_cast<const unsigned char *>(key.constData()))
        != 0)
        return fail(error, QStringLiteral("署名が一致しません"));
    return true;
}

} // namespace UpdateSignature
