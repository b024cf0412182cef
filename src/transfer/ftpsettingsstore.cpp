/*
 * Loads and saves FTP.mct, keeping its password in a keyring entry keyed by the file's absolute
 * path. load empties the password field before reading, so a password present afterwards came from
 * the file itself; only otherwise is the keyring asked. save asks the keyring before writing the
 * file and reports the two outcomes apart.
 */
#include "ftpsettingsstore.h"

#include "project/ftpsettings.h"

#include <QFileInfo>

QString FtpSettingsStore::passwordNotSavedMessage()
{
    return QStringLiteral("キーリングが使えないため、FTPパスワードは保存されませんでした（終了するまで有効です）");
}

FtpSettingsStore::FtpSettingsStore(const PasswordStore &keyring)
    : m_keyring(keyring)
{
}

// One entry per settings file, as the file has one password line.
QString FtpSettingsStore::keyFor(const QString &path)
{
    // A relative path is resolved against the current directory, so it names a different entry
    // from a different working directory.
    return QStringLiteral("FTP.mct:") + QFileInfo(path).absoluteFilePath();
}

bool FtpSettingsStore::load(FtpSettings &settings, const QString &path, QString *passwordReason) const
{
    const QString held = settings.strFTPPassword;
    settings.strFTPPassword.clear();
    if (!settings.load(path)) {
        // A file that cannot be read leaves the password that was in the field.
        settings.strFTPPassword = held;
        return false;
    }
    if (!settings.strFTPPassword.isEmpty())
        return true; // still in clear in the file: moved at the next save
    QString secret;
    settings.strFTPPassword = m_keyring.read(keyFor(path), secret, passwordReason) ? secret : held;
    return true;
}

bool FtpSettingsStore::save(const FtpSettings &settings, const QString &path, bool *passwordSaved,
                            QString *error, QString *passwordReason) const
{
    const bool kept = m_keyring.write(keyFor(path), settings.strFTPPassword, passwordReason);
    if (passwordSaved)
        *passwordSaved = kept;
    // The file is written whether or not the keyring took the password, so a keyring failure never
    // loses the other settings.
    return settings.save(path, error);
}
