#pragma once

#include <QByteArray>
#include <QString>

#include <cstring>
#include <functional>

class QFileDevice;

// Replacing files so that a failure never costs the file that was there:
// the new content is written beside it and renamed over it only once it is
// complete. On failure the functions return false and give the system's
// reason ("No space left on device"); the callers add the file's name.
namespace SafeFile {

// Who may read a file written here: everyone the folder lets in, or only
// its owner (files holding account data).
enum Access { Shared, OwnerOnly };

// The largest file any reader of the program takes in: far above any real
// mascot file, page or script, far below what would exhaust memory.
constexpr qint64 MaxInputSize = 256 * 1024 * 1024;

// Reads a whole file that must be an existing regular file of at most
// `limit` bytes. A pipe, a device or a folder is refused at once, without
// waiting for a writer or reading without end; so is a larger file.
// With RefuseLinks, a name that is itself a symbolic link is refused too
// (files the program fetched itself, where a link can only be planted).
enum Links { FollowLinks, RefuseLinks };
[[nodiscard]] bool readInput(const QString &path, QByteArray &bytes, QString *reason = nullptr,
                             qint64 limit = MaxInputSize, Links links = FollowLinks);

// A whole input file's bytes, taken as readInput takes them (the same
// files refused for the same reasons) but mapped from the system's cache
// instead of copied: a large input costs neither a copy nor fresh memory.
// The bytes stay valid until the next open, release or the end of the
// object; a view of them must not outlive it. Another program must not cut
// the file short while they are in use (the system would end this one), so
// only short runs that read their input once, the commands, use it.
class InputBytes
{
public:
    InputBytes() = default;
    ~InputBytes();
    InputBytes(const InputBytes &) = delete;
    InputBytes &operator=(const InputBytes &) = delete;

    [[nodiscard]] bool open(const QString &path, QString *reason = nullptr, qint64 limit = MaxInputSize,
                            Links links = FollowLinks);
    QByteArrayView bytes() const;
    // Gives the bytes back; bytes() is then empty.
    void release();

private:
    const char *m_mapped = nullptr;
    qsizetype m_size = 0;
    QByteArray m_read;  // a file that could not be mapped
};

// Whether writing `path` lands inside `folder`: neither the file there nor
// any folder on the way may be a link that leads out of it, or a write
// would go through the link to a file elsewhere. Links that stay inside
// are fine; a path that does not exist yet lands where its nearest
// existing folder lies.
bool landsInside(const QString &path, const QString &folder);
// The same against the folder's canonical path, for callers that check many
// files against one folder and look the folder up once.
bool landsInsideRoot(const QString &path, const QString &canonicalRoot);
// The reason given when landsInside refuses.
QString leadsOutsideReason();

// Asks the system to start writing a file that is being written to the
// disk, once `step` more bytes are there than it was last asked for
// (`handed`, moved on): a sync at the end then waits only for the last of
// it. For files written in parts and downloads.
void writeBack(int fd, qint64 written, qint64 &handed, qint64 step);

// Replaces (or creates) the file with the bytes. An existing target that is
// not a regular file (a device, a pipe, a folder) is refused, never replaced.
[[nodiscard]] bool write(const QString &path, const QByteArray &bytes, QString *reason = nullptr, Access access = Shared);

// Takes the next part of a file's bytes; false once they cannot be written,
// after which further parts are dropped.
using PartSink = std::function<bool(QByteArrayView)>;

// The same as write, with the bytes handed over in parts by `produce`, in
// order, so that a large file is never held whole. The file is replaced only
// when every part was written; `produce` is not run when the file cannot be
// opened.
[[nodiscard]] bool writeParts(const QString &path, const std::function<void(const PartSink &)> &produce,
                              QString *reason = nullptr, Access access = Shared);

// Bytes gathered for a PartSink (none: all of them kept, for take) and
// handed over whenever a part's worth is there. Writers ask for room and
// write into it directly: appending piece by piece through QByteArray costs
// more than the writing itself.
class PartBuffer
{
public:
    explicit PartBuffer(const PartSink *sink) : m_sink(sink) {}

    // Room for `size` more bytes, which follow those before.
    char *room(qsizetype size)
    {
        if (m_bytes.size() - m_used < size)
            m_bytes.resize(qMax(m_used + size, qMax<qsizetype>(2 * m_bytes.size(), 4096)));
        char *at = m_bytes.data() + m_used;
        m_used += size;
        return at;
    }
    // Ends the bytes at `end`, inside the last room: what it left unused.
    void endAt(const char *end) { m_used = end - m_bytes.constData(); }
    void append(const char *bytes, qsizetype size) { std::memcpy(room(size), bytes, size_t(size)); }
    void append(char c) { *room(1) = c; }

    void handOverFull()
    {
        if (m_sink && m_used >= PartSize)
            handOver();
    }
    // Hands over the rest.
    void finish()
    {
        if (m_sink)
            handOver();
    }
    // Without a sink: all the bytes.
    QByteArray take()
    {
        m_bytes.truncate(m_used);
        m_used = 0;
        return std::move(m_bytes);
    }

private:
    // Large enough that each write call is worth its cost, small enough to
    // stay in the processor's cache and to cost few fresh pages.
    static constexpr qsizetype PartSize = 256 * 1024;

    void handOver()
    {
        (*m_sink)(QByteArrayView(m_bytes.constData(), m_used));
        m_used = 0;  // the memory is kept for the next part
    }

    const PartSink *m_sink;
    QByteArray m_bytes;  // its size is the room; m_used of it are written
    qsizetype m_used = 0;
};

// Copies `source` over `destination` in the same way.
[[nodiscard]] bool copy(const QString &source, const QString &destination, QString *reason = nullptr);

// True when `path` exists and is no regular file (links are followed).
bool isSpecialFile(const QString &path);

// The reason a file operation failed, as the system gave it; never Qt's
// "Unknown error".
QString reasonOf(const QFileDevice &file);

// The reason the last failed system call gave (errno), in words.
QString lastSystemReason();

} // namespace SafeFile
