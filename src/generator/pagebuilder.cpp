/*
 * Drives a page build: build() empties the sink's source and the problem list, then calls each
 * section writer in a fixed page order. All the writers share one line buffer, which appendSection
 * hands to the sink. Dates and times come from the replaceable clock.
 */
#include "pagebuilder.h"

#include "pagesink.h"
#include "sections.h"

#include "project/filenames.h"
#include "project/mascotproject.h"
#include "project/updatestamp.h"

#include <QDir>

PageBuilder::PageBuilder(const MascotProject &project, PageSink &sink, PageFolders folders)
    : m_project(project)
    , m_sink(sink)
    , m_folders(std::move(folders))
{
    // A sink that takes pieces gets the buffer's text through this drain, straight into
    // appendSourcePiece; any other sink gets each section whole in appendSection.
    if (m_sink.takesPieces())
        m_buffer.setDrain([this](QStringView piece) { m_sink.appendSourcePiece(piece); });
}

QString PageBuilder::filePath(const QString &name) const
{
    return QDir(m_folders.fileFolder).filePath(name);
}

void PageBuilder::build()
{
    // For a PageFileSink that has already handed parts to a file, this reset marks those parts as
    // not being the page.
    m_sink.setSourceText(QString());
    problems.clear();
    writePageHead(*this);
    writeStartupWindow(*this);
    writeImagePreload(*this);
    writeWeekdayGreetings(*this);
    writeTopicMenus(*this);
    writeReplies(*this);
    writeUniformFunctions(*this);
    writeLibrary(*this);
    writeVersionFunction(*this);
    writeUserFunctions(*this);
    if (startScenario)
        writeStartScenario(*this);
    writeBodyStart(*this);
    writeWaitingMenu(*this);
    writeBodyRest(*this);
}

void PageBuilder::appendSection(const QString &status)
{
    if (m_buffer.lines() >= 2)
        m_sink.showStatus(status);
    if (m_sink.takesPieces())
        m_buffer.drain();
    else
        m_sink.appendSourceLines(m_buffer);
}

void PageBuilder::writeSectionComment(const QString &title)
{
    m_buffer.begin();
    m_buffer.add(QStringLiteral("//") + title);
    m_buffer.add(QString());
    appendSection(QStringLiteral("コメントアウト追加中・・・"));
}

void PageBuilder::showStatus(const QString &message)
{
    m_sink.showStatus(message);
}

QString PageBuilder::makeUpdateStamp() const
{
    return updateStamp(clock().date());
}

QString PageBuilder::timeStamp() const
{
    // 21:05:09 gives "210509", because HH is the zero-padded 24-hour hour.
    return clock().time().toString(QStringLiteral("HHmmss"));
}

QString PageBuilder::baseName()
{
    // The name comes from a setting the author types: keep it inside the
    // folder it is meant for.
    return safeFileName(m_sink.pageBaseName());
}
