#pragma once

#include "passwordstore.h"

#include <QString>

class FtpSettings;

// FTP.mct together with the keyring that holds its password. The file keeps
// its password line empty; a file that still holds a password in clear (from
// an older build) is read, and the password moves to the keyring at the next
// save. Without a keyring the password stays only in the fields, for as long
// as the editor runs.
class FtpSettingsStore
{
public:
    // What the status line says when the keyring could not take the password.
    static QString passwordNotSavedMessage();

    explicit FtpSettingsStore(const PasswordStore &keyring = PasswordStore());

    // Reads the file over the fields, then the password from the keyring
    // when the file holds none. A keyring that does not answer leaves the
    // password field as it was, and `passwordReason` says why. False when
    // the file cannot be read.
    bool load(FtpSettings &settings, const QString &path, QString *passwordReason = nullptr) const;

    // Puts the password into the keyring and writes the file. False, with
    // the reason, when the file cannot be written; `passwordSaved` tells
    // whether the keyring took the password, and `passwordReason` why not.
    [[nodiscard]] bool save(const FtpSettings &settings, const QString &path, bool *passwordSaved = nullptr,
                            QString *error = nullptr, QString *passwordReason = nullptr) const;

private:
    static QString keyFor(const QString &path);

    PasswordStore m_keyring;
};
