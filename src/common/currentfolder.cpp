/*
 * Keeps a folder path of its own and resolves relative names against it, leaving the process's
 * folder untouched.
 */
#include "currentfolder.h"

#include <QDir>
#include <QFileInfo>

CurrentFolder::CurrentFolder()
    : m_path(QDir::currentPath())
{
}

void CurrentFolder::setFromFile(const QString &filePath)
{
    m_path = QFileInfo(filePath).absolutePath();
}

QString CurrentFolder::filePath(const QString &name) const
{
    return QDir(m_path).filePath(name);
}
