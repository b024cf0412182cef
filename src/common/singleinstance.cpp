#include "singleinstance.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QSysInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

SingleInstance::SingleInstance(const QString &programName, const QString &folder)
{
    const QString dir = folder.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) : folder;
    m_path = QDir(dir).filePath(programName + QStringLiteral(".lock"));
}

SingleInstance::~SingleInstance()
{
    // Closing lets the lock go; the file is not removed, since a copy
    // starting now may already have it open.
    if (m_fd >= 0)
        ::close(m_fd);
}

bool SingleInstance::tryLock()
{
    if (m_locked)
        return true;
    if (m_fd < 0) {
        m_fd = ::open(QFile::encodeName(m_path).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (m_fd < 0)
            return false;
    }
    int result;
    while ((result = ::flock(m_fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    m_locked = result == 0;
    if (m_locked) {
        // The holder in the form older copies (Qt's QLockFile) read: they
        // see a live holder while this copy runs and a stale file once it
        // has ended. Not synced: the file only matters while we run.
        const QByteArray holder = QByteArray::number(QCoreApplication::applicationPid()) + '\n'
            + QCoreApplication::applicationName().toUtf8() + '\n' + QSysInfo::machineHostName().toUtf8() + '\n';
        // A failure here only leaves older copies guessing; the lock holds.
        [[maybe_unused]] const bool named = ::ftruncate(m_fd, 0) == 0
            && ::pwrite(m_fd, holder.constData(), size_t(holder.size()), 0) == holder.size();
    }
    return m_locked;
}
