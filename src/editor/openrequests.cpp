#include "openrequests.h"

#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>

namespace {

constexpr int WaitMs = 3000;

} // namespace

OpenRequests::OpenRequests(QObject *parent)
    : QObject(parent)
{
    // Only the user who runs the editor may hand it files.
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_server.nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readFrom(socket); });
            readFrom(socket);
        }
    });
}

QString OpenRequests::socketPath(const QString &folder)
{
    const QString dir = folder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) : folder;
    return QDir(dir).filePath(QStringLiteral("Kurumi.socket"));
}

bool OpenRequests::listen(const QString &folder)
{
    const QString path = socketPath(folder);
    QLocalServer::removeServer(path);
    return m_server.listen(path);
}

bool OpenRequests::send(const QString &path, const QString &folder)
{
    QLocalSocket socket;
    socket.connectToServer(socketPath(folder));
    if (!socket.waitForConnected(WaitMs))
        return false;
    // One absolute path a line, as UTF-8; an empty line asks for the window.
    socket.write((path.isEmpty() ? QByteArray() : QDir::current().absoluteFilePath(path).toUtf8()) + '\n');
    const bool written = socket.waitForBytesWritten(WaitMs);
    socket.disconnectFromServer();
    return written;
}

void OpenRequests::readFrom(QLocalSocket *socket)
{
    while (socket->canReadLine()) {
        Q_EMIT openRequested(QString::fromUtf8(socket->readLine()).trimmed());
    }
}
