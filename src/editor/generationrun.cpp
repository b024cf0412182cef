/*
 * Runs one page generation for the editor. startProgress starts a 100 ms timer that steps a status
 * animation, and after its last frame finishGeneration builds the page, writes it into the work
 * folder, shows the check counts and asks whether to preview. Each page write passes through
 * writeInWorkFolder, which refuses a path whose links lead out of the application folder.
 * previewPage writes time-stamped copies and testFrom writes into a temporary folder, and both
 * open the result through the host's shell. The host supplies the source text, the question,
 * history and status line, so PlainGenerationHost can take the main window's place.
 */
#include "generationrun.h"

#include "generationhost.h"

#include "generator/mascotcheck.h"
#include "generator/pagefolder.h"
#include "project/filemessages.h"
#include "project/listends.h"
#include "project/listends.h"
#include "project/mascotdocument.h"
#include "project/mascotproject.h"
#include "project/textlines.h"

#include "common/safefile.h"

#include <QDir>
#include <QFileInfo>

GenerationRun::GenerationRun(MascotDocument &document, GenerationHost &host, GenerationFolders folders,
                             QObject *parent)
    : QObject(parent)
    , m_document(document)
    , m_host(host)
    , m_folders(std::move(folders))
    , m_builder(document.project(), host, PageFolders {m_folders.pictureFolder(), m_folders.userFunctionFile})
{
    // With eleven frames at 100 ms, finishGeneration starts about 1.1 seconds after startProgress.
    tmrHyouki.setInterval(100);
    connect(&tmrHyouki, &QTimer::timeout, this, &GenerationRun::hyoukiTick);
}

void GenerationRun::runGeneration()
{
    // Set again before each build, so the builder uses the folder m_folders gives now.
    m_builder.setFileFolder(m_folders.pictureFolder());
    m_builder.build();
    // The upload window sends the page file from the work folder, and
    // "temp.htm" beside it is where the page has always been measured.
    const QDir work(m_folders.appFolder);
    const QByteArray bytes = TextLines::textBytes(m_host.sourceText());
    // Both files get the same bytes; a failure on one is reported and the other is still written.
    for (const QString &name : {QStringLiteral("temp.htm"), m_builder.baseName() + QStringLiteral(".htm")}) {
        QString error;
        if (!writeInWorkFolder(work.filePath(name), bytes, &error))
            showStatus(cannotSaveText(work.filePath(name), error) + QStringLiteral("・・・"));
    }
}

void GenerationRun::showStatus(const QString &message)
{
    m_host.showStatus(message);
}

bool GenerationRun::writeInWorkFolder(const QString &path, const QByteArray &bytes, QString *error)
{
    // A link in the work folder that leads elsewhere would have the page
    // replace whatever file it points to.
    if (!SafeFile::landsInside(path, m_folders.appFolder)) {
        *error = SafeFile::leadsOutsideReason();
        return false;
    }
    // writeBytes fills error on failure, which callers show on the status line.
    return TextLines::writeBytes(path, bytes, error);
}

bool GenerationRun::writePage(const QString &path, const QString &text)
{
    QString error;
    if (writeInWorkFolder(path, TextLines::textBytes(text), &error))
        return true;
    showStatus(QStringLiteral("ページファイル %1 を書き込めませんでした（%2）・・・").arg(QDir::toNativeSeparators(path), error));
    return false;
}

void GenerationRun::writeMascot(const QString &path)
{
    QString error;
    if (!SafeFile::landsInside(path, m_folders.appFolder))
        error = cannotSaveText(path, SafeFile::leadsOutsideReason());
    else if (m_document.saveCopy(path, &error))
        return;
    // The document's reason already names the file.
    showStatus(error + QStringLiteral("・・・"));
}

// The page is written either way; when no browser comes up the author is
// told where it lies, to open it by hand.
void GenerationRun::openInBrowser(const QString &pagePath)
{
    // The host's code counts as success only above 32, so 32 or less is reported.
    if (m_host.shellOpen(pagePath) <= 32)
        showStatus(QStringLiteral("ブラウザを起動できませんでした。ページは %1 にあります・・・")
                       .arg(QDir::toNativeSeparators(pagePath)));
}

void GenerationRun::finishGeneration()
{
    runGeneration();
    QString done = QStringLiteral("コンプリート・・・") + m_document.project().mascotBunrui + m_document.project().mascotName;
    for (const QString &problem : m_builder.problems)
        done += QStringLiteral("　") + problem;
    showStatus(done + checkCounts());
    const QString base = m_builder.baseName();
    // The preview name adds the builder's time stamp to the base name that runGeneration already
    // wrote without one.
    const QString pageName = base + m_builder.timeStamp() + QStringLiteral(".htm");
    const QString pagePath = m_folders.appFolder + pageName;
    const QString question = m_document.project().mascotBunrui + m_document.project().mascotName + QStringLiteral("が完成しました！")
        + u'\n' + QStringLiteral("ファイル名：") + pageName + u'\n' + QStringLiteral("今すぐプレビューしますか？");
    // Only a Yes writes the .mct and the stamped page; finished is emitted either way.
    if (m_host.askYesNo(question)) {
        Q_EMIT writing();
        const QString mascotPath = m_folders.appFolder + base + QStringLiteral(".mct");
        writeMascot(mascotPath);
        if (writePage(pagePath, m_host.sourceText())) {
            m_host.pushHistory(pagePath, false);
            openInBrowser(pagePath);
        }
    }
    Q_EMIT finished();
}

void GenerationRun::previewPage()
{
    Q_EMIT writing();
    const QString text = m_host.sourceText();
    const QString stamped = m_folders.appFolder + m_builder.baseName() + m_builder.timeStamp();
    const bool written = writePage(stamped + QStringLiteral(".htm"), text);
    // The mascot copy is written even when the page write failed; only the history entry and the
    // browser depend on the page.
    writeMascot(stamped + QStringLiteral(".mct"));
    if (written) {
        m_host.pushHistory(stamped + QStringLiteral(".htm"), true);
        openInBrowser(stamped + QStringLiteral(".htm"));
    }
}

CheckFolders GenerationRun::checkFolders() const
{
    // An unsaved document has no path, so the check gets an empty mascot folder.
    const QString mascotFolder = m_document.path().isEmpty() ? QString() : QFileInfo(m_document.path()).absolutePath();
    return {mascotFolder, m_folders.appFolder};
}

QString GenerationRun::checkCounts() const
{
    return countsText(checkMascot(m_document.project(), checkFolders()));
}

QString GenerationRun::countsText(const QList<CheckFinding> &findings)
{
    int errors = 0;
    int warnings = 0;
    for (const CheckFinding &f : findings)
        ++(f.severity == CheckFinding::Severity::Error ? errors : warnings);
    // With no findings the text is empty and the status line carries no counts.
    if (errors == 0 && warnings == 0)
        return QString();
    return QStringLiteral("（エラー%1件・警告%2件）").arg(errors).arg(warnings);
}

QString GenerationRun::testFrom(int scenario)
{
    // A scenario behind an empty one is not on the page: a test page that
    // says it starts there would start nowhere.
    const int onPage = ListEnds::scenarios(m_document.project(), ListEnds::PageScenarios);
    // For example, if scenario 2's row-0 question is empty, onPage is 2 and testing from scenario
    // 2 or 3 is refused.
    if (scenario >= onPage) {
        showStatus(QStringLiteral("シナリオ%1はページに入らないためテストできません（シナリオ%2の0行目の「問い」が空です）・・・")
                       .arg(scenario)
                       .arg(onPage));
        return QString();
    }
    if (!m_testFolder)
        m_testFolder = std::make_unique<QTemporaryDir>(QDir::temp().filePath(QStringLiteral("kurumi-test-XXXXXX")));
    if (!m_testFolder->isValid()) {
        showStatus(QStringLiteral("テスト用のフォルダーを作れませんでした・・・"));
        return QString();
    }
    const QString folder = m_testFolder->path();
    PageFileSink sink;
    sink.baseName = m_builder.baseName();
    PageBuilder builder(m_document.project(), sink, PageFolders {folder, m_folders.userFunctionFile});
    // The same clock as the main builder, so both give the same time stamps.
    builder.clock = m_builder.clock;
    builder.startScenario = scenario;
    // The pictures and sounds go beside the page, found where the preview
    // finds them.
    PageExport::FolderPage page;
    QString error;
    if (!PageExport::writePageFolder(m_document.project(), builder, sink, {m_folders.pictureFolder(), m_folders.appFolder},
                                     folder, page, &error)) {
        showStatus(error + QStringLiteral("・・・"));
        return QString();
    }
    showStatus(QStringLiteral("シナリオ%1からテストします").arg(scenario) + checkCounts() + QStringLiteral("・・・"));
    openInBrowser(page.pagePath);
    return page.pagePath;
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
    // Post-increment: v is the count before this tick, so the frames run from 0 to 10.
    const qint16 v = m_hyoukiCount++;
    if (v >= 0 && v <= 10)
        showStatus(QString::fromUtf8(frames[v]));
    // At 10 the last frame is shown, then the timer stops and the count resets, so the next
    // startProgress begins from the first frame.
    if (v >= 10) {
        tmrHyouki.stop();
        m_hyoukiCount = 0;
        finishGeneration();
    }
}
