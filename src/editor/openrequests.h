#pragma once

#include <QObject>

#include <memory>
#include <vector>

// Files that later starts of the editor were asked to open. The one
// running editor listens on a local socket in the user's runtime folder; a
// second start hands its file over and ends, as one editor runs at a time.
//
// Plain POSIX sockets watched by socket notifiers: the editor's start need
// not load the whole network module for one local socket.
class OpenRequests : public QObject
{
    Q_OBJECT

public:
    explicit OpenRequests(QObject *parent = nullptr);
    ~OpenRequests() override;

    // The socket; an empty folder means the user's runtime folder.
    static QString socketPath(const QString &folder = QString());

    // Starts listening (the running editor holds the single-instance lock,
    // so a socket left by a crash is its own to remove). Only the user who
    // runs the editor may connect.
    [[nodiscard]] bool listen(const QString &folder = QString());
    // Hands the file to the running editor; false when none answered. An
    // empty path asks it only to come to the front.
    [[nodiscard]] static bool send(const QString &path, const QString &folder = QString());

Q_SIGNALS:
    // A file to open, or an empty path: a start without a file, which wants
    // the running window in front.
    void openRequested(const QString &path);

private:
    struct Client;

    void acceptClients();
    void readFrom(Client *client);
    void close();

    int m_server = -1;
    QString m_path;
    std::unique_ptr<class QSocketNotifier> m_notifier;
    std::vector<std::unique_ptr<Client>> m_clients;
};
