/*
 * Turns the project into the page and saves it. runGeneration empties the host's source text, then
 * calls each section writer in page order; each writer fills the line buffer and appends it
 * through appendSection. The progress timer shows eleven status frames and then calls
 * finishGeneration. That generates the page, asks the host whether to preview, and on Yes writes
 * the mascot and page files and opens the page; finished is emitted either way. previewPage saves
 * whatever source text the host holds, without generating.
 */
#include "generationrun.h"

#include "generationhost.h"
#include "sections.h"

#include "project/filenames.h"
#include "project/mascotfile.h"
#include "project/mascotproject.h"
#include "project/textlines.h"
#include "project/updatestamp.h"

#include <QDir>

GenerationRun::GenerationRun(MascotProject &project, GenerationHost &host, GenerationFolders folders,
                             QObject *parent)
    : QObject(parent)
    , m_project(project)
    , m_host(host)
    , m_folders(std::move(folders))
{
    // Eleven ticks at this interval, so about 1.1 seconds, pass between startProgress and
    // finishGeneration.
    tmrHyouki.setInterval(100);
    connect(&tmrHyouki, &QTimer::timeout, this, &GenerationRun::hyoukiTick);
}

QString GenerationRun::workPath(const QString &name) const
{
    return QDir(m_folders.workFolder).filePath(name);
}

void GenerationRun::runGeneration()
{
    // Sections only append, so without this a second run would add the whole page after the first
    // one.
    m_host.setSourceText(QString());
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
    writeBodyStart(*this);
    writeWaitingMenu(*this);
    writeBodyRest(*this);
}

void GenerationRun::appendSection(const QString &status, int lastLine)
{
    // A one-line append shows no status; only sections of two lines or more do.
    if (lastLine >= 2)
        m_host.showStatus(status);
    m_host.appendSourceText(m_buffer.joined(lastLine));
}

void GenerationRun::writeSectionComment(const QString &title)
{
    m_buffer.set(1, QStringLiteral("//") + title);
    m_buffer.set(2, QString());
    appendSection(QStringLiteral("コメントアウト追加中・・・"), 2);
}

void GenerationRun::showStatus(const QString &message)
{
    m_host.showStatus(message);
}

QString GenerationRun::makeUpdateStamp() const
{
    return updateStamp(clock().date());
}

QString GenerationRun::timeStamp() const
{
    return clock().time().toString(QStringLiteral("HHmmss"));
}

// Asks the host on every call, so the name can differ between calls if the setting changes during
// a run.
QString GenerationRun::baseName()
{
    // The name comes from a setting the author types: keep it inside the
    // folder it is meant for.
    return safeFileName(m_host.pageBaseName());
}

bool GenerationRun::writePage(const QString &path, const QString &text)
{
    if (TextLines::writeText(path, text))
        return true;
    showStatus(QStringLiteral("ページファイル %1 を書き込めませんでした・・・").arg(QDir::toNativeSeparators(path)));
    return false;
}

void GenerationRun::writeMascot(const QString &path)
{
    if (!writeMascotFile(m_project, path))
        showStatus(QStringLiteral("マスコットファイル %1 を書き込めませんでした・・・").arg(QDir::toNativeSeparators(path)));
}

void GenerationRun::finishGeneration()
{
    runGeneration();
    showStatus(QStringLiteral("コンプリート・・・") + m_project.mascotBunrui + m_project.mascotName);
    // The page name gets the time of day; the mascot file name further down uses the bare base
    // name.
    const QString base = baseName();
    const QString pageName = base + timeStamp() + QStringLiteral(".htm");
    const QString pagePath = m_folders.appFolder + pageName;
    const QString question = m_project.mascotBunrui + m_project.mascotName + QStringLiteral("が完成しました！")
        + u'\n' + QStringLiteral("ファイル名：") + pageName + u'\n' + QStringLiteral("今すぐプレビューしますか？");
    // On No nothing is written, but the generated page stays in the source text.
    if (m_host.askYesNo(question)) {
        const QString mascotPath = m_folders.appFolder + base + QStringLiteral(".mct");
        // The mascot file is written first; whether the page enters the history and opens depends
        // only on the page write.
        writeMascot(mascotPath);
        if (writePage(pagePath, m_host.sourceText())) {
            m_host.pushHistory(pagePath, false);
            m_host.shellOpen(pagePath);
        }
    }
    Q_EMIT finished();
}

void GenerationRun::previewPage()
{
    // Not regenerated: text edited by hand since the last run is saved as it stands.
    const QString text = m_host.sourceText();
    const QString stamped = m_folders.appFolder + baseName() + timeStamp();
    const bool written = writePage(stamped + QStringLiteral(".htm"), text);
    writeMascot(stamped + QStringLiteral(".mct"));
    if (written) {
        // Passes true for deleteDropped, where finishGeneration passes false.
        m_host.pushHistory(stamped + QStringLiteral(".htm"), true);
        m_host.shellOpen(stamped + QStringLiteral(".htm"));
    }
}

void GenerationRun::startProgress()
{
    tmrHyouki.start();
}

void GenerationRun::hyoukiTick()
{
    static const char *const frames[] = {
        "JAVA SCRIPTに変換します・",
        "JAVA SCRIPTに変換します・・",
        "JAVA SCRIPTに変換します・・・",
        "JAVA SCRIPTに変換します・・・・",
        "JAVA SCRIPTに変換します・・・・・",
        "プログラム自動生成中",
        "プログラム自動生成中・",
        "プログラム自動生成中・・",
        "プログラム自動生成中・・・",
        "プログラム自動生成中・・・・",
        "プログラム自動生成中・・・・・",
    };
    // Post-increment: the first tick shows frame 0. The tick that reads 10 shows the last frame
    // and also finishes.
    const qint16 v = m_hyoukiCount++;
    if (v >= 0 && v <= 10)
        showStatus(QString::fromUtf8(frames[v]));
    if (v >= 10) {
        tmrHyouki.stop();
        // Reset so that a later startProgress starts again from the first frame.
        m_hyoukiCount = 0;
        finishGeneration();
    }
}
