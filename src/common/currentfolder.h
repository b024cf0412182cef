#pragma once

#include <QString>

// The folder that names without a folder are taken relative to: the one the
// program started in until a file dialog chooses another. It stands in for
// the process's current folder, which the program never changes, so nothing
// else in the process (or a test beside it) sees it move.
class CurrentFolder
{
public:
    // Starts as the process's current folder.
    CurrentFolder();

    QString path() const { return m_path; }
    // The folder of `filePath` becomes the current folder.
    void setFromFile(const QString &filePath);
    // A name without a folder, taken relative to the current folder; an
    // absolute path is returned as it is.
    QString filePath(const QString &name) const;

private:
    QString m_path;
};
