#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>

class FtpSettings;
class Inet;

// The FTP work of the upload window over the shared transfer component:
// connect, current directory, open directory, select, upload, download and
// close, with the deferred actions that wait until the component is idle,
// the replies read into the server list and the current directory, and the
// state texts for the status line.
//
// Waiting means polling StillExecuting() while the application keeps
// processing events, so the window stays alive; the buttons are disabled
// meanwhile.
class FtpDriver : public QObject
{
    Q_OBJECT

public:
    // The status line's text for each state of the component.
    static QString stateText(int state);
    // What the status line says when a request failed: the state-11 text
    // and the component's reason.
    static QString failureText(const QString &reason);
    // Names of the program's own files, which a download into the program
    // folder would replace (the updater's settings and trust anchor, the
    // FTP settings, the two programs).
    static bool isProgramFileName(const QString &name);
    // "." and ".." and names ending in "/" are directories.
    static bool isDirectoryEntry(const QString &entry);

    FtpDriver(Inet &inet, FtpSettings &settings, QObject *parent = nullptr);

    // "ftp://" + account + ":" + password + "@" + server, as typed.
    QString serverUrl() const;

    // Asked when an SFTP server is not yet among the known hosts: the
    // server and its key's fingerprint; true accepts the key. Unset, such a
    // server is refused.
    std::function<bool(const QString &server, const QString &fingerprint)> confirmHostKey;

    void connectToServer();
    // Double click on a server entry: a directory is entered and listed.
    void openDirectory(const QString &entry);
    // Single click on a server entry.
    void selectServerFile(const QString &entry);
    // "→": puts the file (a path) to the same name in the server's current
    // directory once the component is idle.
    void upload(const QString &localPath);
    // "←": fetches the selected server file into the folder once the
    // component is idle, replacing a file of that name only when the new
    // one has arrived whole.
    void download(const QString &folder);
    // "中止": the running request ends at once; the action that started it
    // sends nothing more.
    void abort();
    // The window closes: "CLOSE", and wait until its last state was shown.
    void close();

    QStringList serverList() const { return m_serverList; }
    QString currentDirectory() const { return m_currentDirectory; }
    QString selectedServerFile() const { return m_selectedServerFile; }
    bool buttonsEnabled() const { return m_buttonsEnabled; }

    // The deferred actions, 20 ms, stopped until armed.
    QTimer tmrGetFTPDir;
    QTimer tmrFileUpLoad;
    QTimer tmrFileDownLoad;

Q_SIGNALS:
    void serverListChanged();
    void currentDirectoryChanged();
    void selectedServerFileChanged();
    void buttonsEnabledChanged(bool enabled);
    // A state's text replaces the status line; `restartsTimer` for the
    // states after which the line goes back to rest (8 and 10). After a
    // failure, the failure's text stays: the states of the requests that
    // follow in the same action are not shown.
    void stateTextShown(const QString &text, bool restartsTimer);
    // A message for ShowStatusMessage.
    void message(const QString &text);
    // A download ended: the window shows all local files.
    void downloadEnded();

private:
    enum class ReplyMode { Listing, CurrentDirectory };

    void onStateChanged(int state);
    void readReply();
    // Sends a command; a refusal goes to the status line. True when sent.
    bool send(const QString &command, const QString &url = QString());
    // Waits until the component is idle; false when the request failed
    // (or was aborted).
    bool waitIdle();
    // A new action of the author's: its states are shown again.
    void beginAction();
    void setButtonsEnabled(bool enabled);
    void setSelectedServerFile(const QString &name);
    void arm(QTimer &timer, void (FtpDriver::*action)());
    void currentDirectoryAction();
    void uploadAction();
    void downloadAction();

    Inet &m_inet;
    FtpSettings &m_settings;
    ReplyMode m_replyMode = ReplyMode::Listing;
    QStringList m_serverList;
    QString m_currentDirectory;
    QString m_selectedServerFile;
    bool m_buttonsEnabled = true;
    bool m_reportSecurity = false;
    bool m_failed = false;
    bool m_disconnected = false;
    QString m_pendingUpload;
    QString m_pendingDownloadFolder;
};
