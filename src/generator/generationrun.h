#pragma once

#include "linebuffer.h"
#include "requiredfiles.h"

#include <QDateTime>
#include <QObject>
#include <QTimer>

#include <array>
#include <functional>

class GenerationHost;
class MascotProject;

// Where a run reads and writes files.
struct GenerationFolders
{
    // Finished pages and mascot files go here (the application folder).
    QString appFolder;
    // Stands for the process's current folder: "temp.htm", the page file
    // measured for the download figures, and the relative picture names.
    QString workFolder;
    // The user function file merged into every page.
    QString userFunctionFile;
};

// One generation run: turns the project into the page, section by section
// through the line buffer into the host's source text, then asks whether to
// preview. Section writers are free functions over a run (see sections.h).
class GenerationRun : public QObject
{
    Q_OBJECT

public:
    GenerationRun(MascotProject &project, GenerationHost &host, GenerationFolders folders,
                  QObject *parent = nullptr);

    MascotProject &project() { return m_project; }
    GenerationHost &host() { return m_host; }
    LineBuffer &buffer() { return m_buffer; }
    RequiredFileList &requiredFiles() { return m_requiredFiles; }
    const GenerationFolders &folders() const { return m_folders; }
    // A name of the current folder, as a path to open.
    QString workPath(const QString &name) const;

    // The clock, replaceable by tests.
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };

    // Empties the source text and calls every section writer in page order.
    void runGeneration();
    // Appends slots 1 to `lastLine` of the buffer to the source text; the
    // status text is shown when slot 2 is reached.
    void appendSection(const QString &status, int lastLine);
    // A two-line section: "//" + title, then an empty line.
    void writeSectionComment(const QString &title);
    void showStatus(const QString &message);

    // runGeneration, then the preview question; on Yes the mascot file and
    // the page file are written, the page enters the history and opens.
    void finishGeneration();
    // Writes the source text as it stands and the project to time-stamped
    // files and opens the page.
    void previewPage();

    // "更新日：2004年12月20日"
    QString makeUpdateStamp() const;
    // "093005" for 9:30:05.
    QString timeStamp() const;
    // The page and mascot base name, safe to use as a file name.
    QString baseName();

    // The progress timer: 100 ms, eleven frames, then finishGeneration.
    QTimer tmrHyouki;
    void startProgress();
    void hyoukiTick();

    // Filled by the replies section, read by the uniform section.
    std::array<QString, 3> uniformSlots;

Q_SIGNALS:
    void finished();

private:
    bool writePage(const QString &path, const QString &text);
    void writeMascot(const QString &path);

    MascotProject &m_project;
    GenerationHost &m_host;
    GenerationFolders m_folders;
    LineBuffer m_buffer;
    RequiredFileList m_requiredFiles;
    qint16 m_hyoukiCount = 0;
};
