#include "safefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace SafeFile {

namespace {

const QString NotRegular = QStringLiteral("it is not a regular file (a device, a pipe or a folder)");

// Writes through QSaveFile without Qt's buffer: a buffered write that fails
// only when the buffer is flushed at commit could still be renamed into
// place as an empty file. Unbuffered, every failed write is seen at once.
class Replacement
{
public:
    explicit Replacement(const QString &path) : m_file(path) {}

    bool open(QString *reason, Access access = Shared)
    {
        if (isSpecialFile(m_file.fileName()))
            return failed(reason, NotRegular);
        if (!m_file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return failed(reason, reasonOf(m_file));
        // The mode is set on the new file before it replaces the old one, so
        // its contents are never readable by others, not even for a moment.
        if (access == OwnerOnly && !m_file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
            return failed(reason, reasonOf(m_file));
        return true;
    }

    bool write(const char *data, qint64 size, QString *reason)
    {
        while (size > 0) {
            const qint64 written = m_file.write(data, size);
            if (written <= 0)
                return failed(reason, reasonOf(m_file));
            data += written;
            size -= written;
            m_written += written;
        }
        writeBack(m_file.handle(), m_written, m_handed, WritebackStep);
        return true;
    }

    bool commit(QString *reason)
    {
        if (!m_file.commit())
            return failed(reason, reasonOf(m_file));
        return true;
    }

private:
    bool failed(QString *reason, const QString &why)
    {
        if (reason)
            *reason = why;
        m_file.cancelWriting();
        return false;
    }

    static constexpr qint64 WritebackStep = 1 << 20;

    QSaveFile m_file;
    qint64 m_written = 0;
    qint64 m_handed = 0;
};

} // namespace

void writeBack(int fd, qint64 written, qint64 &handed, qint64 step)
{
    if (written - handed < step)
        return;
    ::sync_file_range(fd, handed, written - handed, SYNC_FILE_RANGE_WRITE);
    handed = written;
}

bool isSpecialFile(const QString &path)
{
    const QFileInfo info(path);
    return info.exists() && !info.isFile();
}

QString lastSystemReason()
{
    const int code = errno;
    return code != 0 ? QString::fromLocal8Bit(std::strerror(code)) : QStringLiteral("the system gave no reason");
}

QString reasonOf(const QFileDevice &file)
{
    const QString fallback = lastSystemReason();
    const QString text = file.errorString();
    if (file.error() != QFileDevice::NoError && !text.isEmpty() && text != QLatin1String("Unknown error"))
        return text;
    // Qt lost the reason on the way; the system may still hold it.
    return fallback;
}

namespace {

bool refuse(QString *reason, const QString &why)
{
    if (reason)
        *reason = why;
    return false;
}

QString tooLarge(qint64 limit)
{
    return QStringLiteral("it is larger than %1 MB").arg(limit / (1024 * 1024));
}

// Opens an input as readInput takes it; -1 when it is refused. Opened
// without blocking, so a pipe with no writer cannot hold the program; what
// is open is then checked, not what the name showed a moment before.
int openInput(const QString &path, qint64 limit, Links links, struct stat &st, QString *reason)
{
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | (links == RefuseLinks ? O_NOFOLLOW : 0));
    if (fd < 0) {
        refuse(reason, lastSystemReason());
        return -1;
    }
    QString why;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        why = S_ISREG(st.st_mode) ? lastSystemReason() : NotRegular;
    else if (st.st_size > limit)
        why = tooLarge(limit);
    if (why.isEmpty())
        return fd;
    ::close(fd);
    refuse(reason, why);
    return -1;
}

// Reads the open input to its end and closes it.
bool readOpenInput(int fd, const struct stat &st, qint64 limit, QByteArray &bytes, QString *reason)
{
    QByteArray data(qsizetype(st.st_size), Qt::Uninitialized);
    qsizetype got = 0;
    // A file that grows while it is read is read up to the limit, no further.
    for (;;) {
        if (got == data.size()) {
            if (data.size() > limit) {
                ::close(fd);
                return refuse(reason, tooLarge(limit));
            }
            data.resize(qMin<qint64>(limit + 1, qMax<qint64>(data.size() * 2, 4096)));
        }
        const ssize_t n = ::read(fd, data.data() + got, size_t(data.size() - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const QString why = lastSystemReason();
            ::close(fd);
            return refuse(reason, why);
        }
        if (n == 0)
            break;
        got += n;
    }
    ::close(fd);
    data.truncate(got);
    bytes = std::move(data);
    return true;
}

} // namespace

bool readInput(const QString &path, QByteArray &bytes, QString *reason, qint64 limit, Links links)
{
    struct stat st {};
    const int fd = openInput(path, limit, links, st, reason);
    return fd >= 0 && readOpenInput(fd, st, limit, bytes, reason);
}

InputBytes::~InputBytes()
{
    release();
}

void InputBytes::release()
{
    if (m_mapped)
        ::munmap(const_cast<char *>(m_mapped), size_t(m_size));
    m_mapped = nullptr;
    m_size = 0;
    m_read = QByteArray();
}

bool InputBytes::open(const QString &path, QString *reason, qint64 limit, Links links)
{
    release();
    struct stat st {};
    const int fd = openInput(path, limit, links, st, reason);
    if (fd < 0)
        return false;
    // The file's own pages in the system's cache are used where they lie,
    // filled in at once: no copy, and no fresh memory to fault in page by
    // page. A file whose size the system does not know (those that say 0,
    // as many under /proc do) or that cannot be mapped is read instead.
    if (st.st_size > 0) {
        void *at = ::mmap(nullptr, size_t(st.st_size), PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
        if (at != MAP_FAILED) {
            ::close(fd);
            m_mapped = static_cast<const char *>(at);
            m_size = qsizetype(st.st_size);
            return true;
        }
    }
    return readOpenInput(fd, st, limit, m_read, reason);
}

QByteArrayView InputBytes::bytes() const
{
    return m_mapped ? QByteArrayView(m_mapped, m_size) : QByteArrayView(m_read);
}

namespace {

// The nearest folder of `path` (the path itself included) that exists.
QString nearestExisting(const QString &path)
{
    QString at = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    while (!QFileInfo(at).exists() && !QFileInfo(at).isSymLink()) {
        const QString up = QFileInfo(at).absolutePath();
        if (up == at)
            break;
        at = up;
    }
    return at;
}

bool within(const QString &real, const QString &root)
{
    return real == root || real.startsWith(root.endsWith(u'/') ? root : root + u'/');
}

} // namespace

bool landsInside(const QString &path, const QString &folder)
{
    return landsInsideRoot(path, QDir(folder).canonicalPath());
}

bool landsInsideRoot(const QString &path, const QString &root)
{
    if (root.isEmpty())
        return false;
    const QFileInfo file(path);
    // A link at the target itself, dangling or not, is followed by a write.
    if (file.isSymLink()) {
        const QString real = file.canonicalFilePath();
        return !real.isEmpty() && real != root && within(real, root);
    }
    const QString existing = nearestExisting(path);
    const QString real = QFileInfo(existing).canonicalFilePath();
    return !real.isEmpty() && within(real, root);
}

QString leadsOutsideReason()
{
    return QStringLiteral("a link there leads out of the folder");
}

bool write(const QString &path, const QByteArray &bytes, QString *reason, Access access)
{
    return writeParts(path, [&bytes](const PartSink &part) { part(bytes); }, reason, access);
}

bool writeParts(const QString &path, const std::function<void(const PartSink &)> &produce, QString *reason,
                Access access)
{
    Replacement file(path);
    if (!file.open(reason, access))
        return false;
    bool written = true;
    const PartSink part = [&](QByteArrayView bytes) {
        written = written && file.write(bytes.data(), bytes.size(), reason);
        return written;
    };
    produce(part);
    return written && file.commit(reason);
}

bool copy(const QString &source, const QString &destination, QString *reason)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly)) {
        if (reason)
            *reason = reasonOf(in);
        return false;
    }
    Replacement out(destination);
    if (!out.open(reason))
        return false;
    QByteArray chunk(1 << 16, Qt::Uninitialized);
    for (;;) {
        const qint64 got = in.read(chunk.data(), chunk.size());
        if (got < 0) {
            if (reason)
                *reason = reasonOf(in);
            return false;
        }
        if (got == 0)
            break;
        if (!out.write(chunk.constData(), got, reason))
            return false;
    }
    return out.commit(reason);
}

} // namespace SafeFile
