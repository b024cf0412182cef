#pragma once

#include "linebuffer.h"
#include "requiredfiles.h"

#include <QDateTime>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

class MascotProject;
class PageSink;

// Where a page looks for what it measures and merges.
struct PageFolders
{
    // The pictures and sounds are measured here (the current folder in the
    // editor, the output folder in kurumi-cli).
    QString fileFolder;
    // The user function file merged into every page.
    QString userFunctionFile;
};

// Turns the project into the page, section by section through the line
// buffer into the sink, and keeps the required file list with the sizes it
// measures. It writes no file: the editor's run and kurumi-cli decide what
// to write. Section writers are free functions over a builder (sections.h).
class PageBuilder
{
public:
    PageBuilder(const MascotProject &project, PageSink &sink, PageFolders folders);

    const MascotProject &project() const { return m_project; }
    PageSink &sink() { return m_sink; }
    LineBuffer &buffer() { return m_buffer; }
    RequiredFileList &requiredFiles() { return m_requiredFiles; }
    const PageFolders &folders() const { return m_folders; }
    // The editor measures in whichever folder is current when a run starts.
    void setFileFolder(const QString &folder) { m_folders.fileFolder = folder; }
    // A picture's or sound's name as a path to measure.
    QString filePath(const QString &name) const;

    // The clock, replaceable by tests.
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };

    // Empties the source text and calls every section writer in page order.
    void build();
    // Appends the buffer's section to the source text; the status text is
    // shown for a section of two lines or more.
    void appendSection(const QString &status);
    // A two-line section: "//" + title, then an empty line.
    void writeSectionComment(const QString &title);
    void showStatus(const QString &message);

    // "更新日：2004年12月20日"
    QString makeUpdateStamp() const;
    // "093005" for 9:30:05.
    QString timeStamp() const;
    // The page and mascot base name, safe to use as a file name.
    QString baseName();

    // Set for a test page ("ここからテスト"): the page skips the greetings
    // and opens on this scenario. Unset for every page that is published.
    std::optional<int> startScenario;

    // What the author must hear about the last build although the page was
    // made (a user function file that could not be read, with the reason).
    QStringList problems;

    // Filled by the replies section, read by the uniform section.
    std::array<QString, 3> uniformSlots;

private:
    const MascotProject &m_project;
    PageSink &m_sink;
    PageFolders m_folders;
    LineBuffer m_buffer;
    RequiredFileList m_requiredFiles;
};
