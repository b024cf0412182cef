#pragma once

#include <QString>

// The upload settings kept in "FTP.mct" under "[FTPData]". The page and
// mascot files are named after strFTPMascotName.
class FtpSettings
{
public:
    QString strFTPMascotName;

    // Reads the file's "key=value" lines over the fields; keys are compared
    // exactly, a key given twice takes its last value and other lines are
    // skipped. A file that cannot be read leaves the fields as they were.
    bool load(const QString &path);
};
