#pragma once

#include <QLockFile>
#include <QString>

#include <memory>

// One running copy of a program: the first copy holds a lock file in the
// user's runtime folder until it ends; a second copy fails to take it.
// A lock left by a copy that crashed is taken over.
class SingleInstance
{
public:
    // An empty folder means the user's runtime folder.
    explicit SingleInstance(const QString &programName, const QString &folder = QString());

    // True when this copy is the only one running.
    bool tryLock();

private:
    std::unique_ptr<QLockFile> m_lock;
};
