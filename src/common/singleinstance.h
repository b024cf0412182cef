#pragma once

#include <QString>

// One running copy of a program: the first copy holds a lock on a file in
// the user's runtime folder until it ends; a second copy fails to take it.
// The lock is the kernel's (flock), so it ends with the process that held
// it, a crashed one included, and taking it syncs nothing: the file itself
// stays for the next start, naming its last holder.
class SingleInstance
{
public:
    // An empty folder means the user's runtime folder.
    explicit SingleInstance(const QString &programName, const QString &folder = QString());
    ~SingleInstance();
    SingleInstance(const SingleInstance &) = delete;
    SingleInstance &operator=(const SingleInstance &) = delete;

    // True when this copy is the only one running.
    bool tryLock();

private:
    QString m_path;
    int m_fd = -1;
    bool m_locked = false;
};
