#pragma once

#include <QString>

// Secrets in the desktop keyring (the Secret Service, through QtKeychain in
// the keyring module beside the programs, opened at the first call). Calls
// wait for the keyring's answer while events keep running. Nothing is ever
// written elsewhere: without a keyring, or without the module, the calls
// fail with the reason.
class PasswordStore
{
public:
    explicit PasswordStore(const QString &service = QStringLiteral("Kurumi"));

    // The secret under `key`; an absent entry reads as empty. False, with
    // the reason, when no keyring answers.
    bool read(const QString &key, QString &secret, QString *error = nullptr) const;
    // Stores the secret under `key`; an empty secret removes the entry.
    bool write(const QString &key, const QString &secret, QString *error = nullptr) const;

private:
    QString m_service;
};
