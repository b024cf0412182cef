#pragma once

#include "generator/mascotcheck.h"
#include "generator/pagebuilder.h"

#include <QObject>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <memory>

class GenerationHost;
class MascotDocument;

// Where the editor's run writes files.
struct GenerationFolders
{
    // Every file the run writes goes here (the application's work folder):
    // finished and preview pages, their mascot files, "temp.htm" and the
    // page file the upload window sends.
    QString appFolder;
    // Where the relative picture names are measured: the current folder as
    // it is when a run starts. Nothing is written there.
    std::function<QString()> pictureFolder;
    // The user function file merged into every page.
    QString userFunctionFile;
};

// The editor's generation run: progress frames, the page built into the
// main window's source, the working files, the preview question and, on
// Yes, the page and mascot files, the history and the browser.
class GenerationRun : public QObject
{
    Q_OBJECT

public:
    GenerationRun(MascotDocument &document, GenerationHost &host, GenerationFolders folders,
                  QObject *parent = nullptr);

    PageBuilder &builder() { return m_builder; }
    RequiredFileList &requiredFiles() { return m_builder.requiredFiles(); }
    const GenerationFolders &folders() const { return m_folders; }

    // The clock of the builder, replaceable by tests.
    std::function<QDateTime()> &clock = m_builder.clock;

    // Builds the page into the source text, then writes the working files
    // the upload window sends into the work folder.
    void runGeneration();
    // runGeneration, then the preview question; on Yes the mascot file and
    // the page file are written, the page enters the history and opens.
    void finishGeneration();
    // Writes the source text as it stands and the project to time-stamped
    // files and opens the page.
    void previewPage();

    // "ここからテスト": a page that skips the greetings and opens on
    // `scenario`, written with its pictures and sounds into a temporary
    // folder of this run (never over the author's page or the editor's
    // text) and opened like the preview. Returns the page's path, empty
    // when it could not be written (the status line says why).
    QString testFrom(int scenario);

    // The progress timer: 100 ms, eleven frames, then finishGeneration.
    QTimer tmrHyouki;
    void startProgress();
    void hyoukiTick();

    // What the check finds in the project now, for the status line:
    // "（エラー1件・警告3件）", empty when it finds nothing.
    QString checkCounts() const;
    static QString countsText(const QList<CheckFinding> &findings);
    // Where the check looks for the pictures and sounds: beside the mascot
    // file and in the work folder.
    CheckFolders checkFolders() const;

Q_SIGNALS:
    // A page and mascot file are about to be written (finish or preview).
    void writing();
    void finished();

private:
    void showStatus(const QString &message);
    [[nodiscard]] bool writeInWorkFolder(const QString &path, const QByteArray &bytes, QString *error);
    [[nodiscard]] bool writePage(const QString &path, const QString &text);
    void writeMascot(const QString &path);
    void openInBrowser(const QString &pagePath);

    MascotDocument &m_document;
    GenerationHost &m_host;
    GenerationFolders m_folders;
    PageBuilder m_builder;
    qint16 m_hyoukiCount = 0;
    // Made at the first test page, removed with the run.
    std::unique_ptr<QTemporaryDir> m_testFolder;
};
