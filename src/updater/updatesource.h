#pragma once

#include <QString>

// Where the update program fetches a new build: the maker's FTP server, its
// account, the remote path of the build and the key its signature is
// checked against. None of it is built into the program; it is read from
// the settings file beside the program, which the build writes with its
// configured values (KURUMI_UPDATE_* in CMake).
struct UpdateSource
{
    QString server;     // host, or host:port
    QString user;
    QString password;
    QString remotePath; // "/dir/.../file", several segments
    QString publicKey;  // Ed25519, 32 bytes in Base64

    // "ftp://" + user + ":" + password + "@" + server, for the transfer
    // component. It holds the password: never shown or logged.
    QString url() const;
    // The folder of the remote path ("" at the server's top) and its name.
    QString remoteFolder() const;
    QString remoteName() const;
};

// The settings file: "KurumiFTP.ini" in the application folder.
QString updateSettingsPath();

// Whether the settings file and its folder can be trusted: the file names
// the server and the key a build must be signed with, so neither may be
// writable by another user (nor the file be a link). False with the reason.
[[nodiscard]] bool isTrustedSettingsFile(const QString &path, QString *error = nullptr);

// Reads "key=value" lines under "[Update]" (CP932, any line ends): Server,
// User, Password, RemotePath, PublicKey. A missing key stays empty. False
// with the reason when the file cannot be read or names no server or path.
bool readUpdateSource(const QString &path, UpdateSource &source, QString *error = nullptr);
