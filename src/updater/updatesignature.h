#pragma once

#include <QByteArray>
#include <QString>

// A downloaded build is run only when its detached Ed25519 signature (the
// 64 bytes of libsodium's crypto_sign_detached, in a file beside it) was
// made by the key the settings file names.
namespace UpdateSignature {

// The public key as the settings file holds it: 32 bytes in Base64. Empty
// when the text is not such a key.
QByteArray publicKey(const QString &base64);

// Reads a whole regular file that is not a symbolic link (a link planted
// under a download's name is never read through).
[[nodiscard]] bool readOwnFile(const QString &path, QByteArray &bytes);

// True when `signatureFile` signs `bytes` under `publicKey` (Base64);
// otherwise false with the reason, for the window's caption. The bytes are
// those read once: what is run afterwards must be these very bytes.
[[nodiscard]] bool verify(const QByteArray &bytes, const QString &signatureFile, const QString &publicKey, QString *error);

} // namespace UpdateSignature
