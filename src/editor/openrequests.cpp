#include "openrequests.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

constexpr int WaitMs = 3000;
// A hand-over is one path: a peer that sends more without a line end is
// no other start of the editor.
constexpr qsizetype LineLimit = 64 * 1024;

// The socket address of `path`; false when the path does not fit.
bool addressOf(const QString &path, sockaddr_un &address)
{
    const QByteArray name = QFile::encodeName(path);
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    if (name.isEmpty() || size_t(name.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    return true;
}

int newSocket()
{
    return ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
}

} // namespace

struct OpenRequests::Client
{
    int fd = -1;
    QSocketNotifier *notifier = nullptr;
    QByteArray pending;
};

OpenRequests::OpenRequests(QObject *parent)
    : QObject(parent)
{
}

OpenRequests::~OpenRequests()
{
    close();
}

QString OpenRequests::socketPath(const QString &folder)
{
    const QString dir = folder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) : folder;
    return QDir(dir).filePath(QStringLiteral("Kurumi.socket"));
}

bool OpenRequests::listen(const QString &folder)
{
    close();
    const QString path = socketPath(folder);
    sockaddr_un address;
    if (!addressOf(path, address))
        return false;
    const int fd = newSocket();
    if (fd < 0)
        return false;
    // Linux gives the socket file the mode of the socket itself: owner-only
    // from the moment it appears, with no window for another user.
    ::unlink(address.sun_path);
    if (::fchmod(fd, S_IRUSR | S_IWUSR) != 0
        || ::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0
        || ::listen(fd, SOMAXCONN) != 0) {
        ::close(fd);
        return false;
    }
    m_server = fd;
    m_path = path;
    m_notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &OpenRequests::acceptClients);
    return true;
}

void OpenRequests::acceptClients()
{
    for (;;) {
        const int fd = ::accept4(m_server, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) {
            if (errno == EINTR)
                continue;
            return;
        }
        auto client = std::make_unique<Client>();
        client->fd = fd;
        client->notifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
        Client *c = client.get();
        connect(client->notifier, &QSocketNotifier::activated, this, [this, c] { readFrom(c); });
        m_clients.push_back(std::move(client));
        readFrom(c);
    }
}

void OpenRequests::readFrom(Client *client)
{
    bool ended = false;
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(client->fd, buffer, sizeof buffer);
        if (got > 0) {
            client->pending.append(buffer, got);
            continue;
        }
        if (got < 0 && errno == EINTR)
            continue;
        ended = got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK);
        break;
    }
    // One path a line; a last piece without a line end is no request.
    QStringList paths;
    qsizetype end;
    while ((end = client->pending.indexOf('\n')) >= 0) {
        paths.append(QString::fromUtf8(client->pending.left(end)).trimmed());
        client->pending.remove(0, end + 1);
    }
    if (client->pending.size() > LineLimit)
        ended = true;
    if (ended) {
        // The notifier is the sender of this call: it goes once the call is over.
        client->notifier->setEnabled(false);
        client->notifier->deleteLater();
        ::close(client->fd);
        std::erase_if(m_clients, [client](const std::unique_ptr<Client> &c) { return c.get() == client; });
    }
    for (const QString &path : std::as_const(paths))
        Q_EMIT openRequested(path);
}

void OpenRequests::close()
{
    for (const std::unique_ptr<Client> &client : m_clients) {
        delete client->notifier;
        ::close(client->fd);
    }
    m_clients.clear();
    m_notifier.reset();
    if (m_server >= 0) {
        ::close(m_server);
        m_server = -1;
        QFile::remove(m_path);
    }
}

bool OpenRequests::send(const QString &path, const QString &folder)
{
    sockaddr_un address;
    if (!addressOf(socketPath(folder), address))
        return false;
    const int fd = newSocket();
    if (fd < 0)
        return false;
    const QDeadlineTimer deadline(WaitMs);
    // A listener whose queue is full answers "try again": it may be busy.
    int connected;
    while ((connected = ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address)) != 0
           && (errno == EINTR || errno == EAGAIN) && !deadline.hasExpired()) {
        if (errno == EAGAIN)
            QThread::msleep(10);
    }
    // One absolute path a line, as UTF-8; an empty line asks for the window.
    const QByteArray line = (path.isEmpty() ? QByteArray() : QDir::current().absoluteFilePath(path).toUtf8()) + '\n';
    qsizetype written = 0;
    while (connected == 0 && written < line.size() && !deadline.hasExpired()) {
        const ssize_t sent = ::send(fd, line.constData() + written, size_t(line.size() - written), MSG_NOSIGNAL);
        if (sent > 0) {
            written += sent;
        } else if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd waiting{fd, POLLOUT, 0};
            ::poll(&waiting, 1, int(deadline.remainingTime()));
        } else if (!(sent < 0 && errno == EINTR)) {
            break;
        }
    }
    ::close(fd);
    return written == line.size();
}
