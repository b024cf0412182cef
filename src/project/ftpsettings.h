#pragma once

#include <QString>

// The upload settings kept in "FTP.mct" under "[FTPData]". The page and
// mascot files are named after strFTPMascotName.
class FtpSettings
{
public:
    static constexpr const char16_t *FileName = u"FTP.mct";

    QString strFTPserver;
    QString strFTPAccount;
    // Held while the editor runs; the file keeps its line with an empty
    // value, the password itself lives in the desktop keyring.
    QString strFTPPassword;
    QString strFTPMascotName;

    // Reads the file's "key=value" lines over the fields; keys are compared
    // exactly, a key given twice takes its last value and other lines are
    // skipped. A file that cannot be read leaves the fields as they were.
    // A password found in the file (written by an older build) is read too.
    bool load(const QString &path);

    // Writes the file's seven lines, the password line with an empty value,
    // readable and writable by its owner only.
    [[nodiscard]] bool save(const QString &path, QString *error = nullptr) const;
};
