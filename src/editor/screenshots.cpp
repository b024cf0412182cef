/*
 * Drives the main window through a fixed script (load the sample, generate, show Qt's file dialog
 * and message box, then the button clicks) and saves a PNG after each step has settled.
 */
#include "screenshots.h"

#include "frmedit.h"
#include "frmhide.h"
#include "sourceeditor.h"

#include "editorservices.h"
#include "generationrun.h"
#include "project/mascotdocument.h"
#include "widgets/dialogs.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

namespace {

// Lets the windows be mapped and painted.
void settle()
{
    QEventLoop loop;
    // The loop owns the timer, so the quit ends only this loop after 500 ms of event processing.
    QTimer::singleShot(500, &loop, &QEventLoop::quit);
    loop.exec();
}

void save(const QPixmap &picture, const QString &folder, const char *name)
{
    // The format follows the ".png" suffix; a failed save is not reported.
    picture.save(QDir(folder).filePath(QLatin1String(name)));
}

} // namespace

void takeScreenshots(frmEdit &window, const QString &folder)
{
    // Makes the folder and any missing parents; a relative name is taken from the current folder.
    QDir().mkpath(folder);
    window.document().loadSample();
    // Builds the sample's page into the source text, so the first picture shows a generated page.
    window.run().runGeneration();
    window.RichTextBox1->setSelStart(0);
    settle();
    save(window.grab(), folder, "mainwindow.png");

    // Qt's own dialogs as the author meets them: in Japanese, the file
    // dialog in the folder of the working files with its columns whole.
    const auto files = makeFileDialog(&window, QFileDialog::AcceptOpen, QStringLiteral("ＨＴＭＬ形式 (*.htm)|*.htm|"),
                                      window.services().currentFolder.filePath(QStringLiteral("mascot.htm")));
    files->show();
    settle();
    save(files->grab(), folder, "filedialog.png");
    files->close();
    const auto box = makeMessageBox(&window, QMessageBox::Question, frmEdit::title(), QStringLiteral("変更を保存しますか？"),
                                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    box->show();
    settle();
    save(box->grab(), folder, "messagebox.png");
    box->close();

    // Both clicks run before a single settle, so the pictures show their combined result.
    window.Command3->click();
    window.cmdCopyWindow->click();
    settle();
    save(window.subWindow()->grab(), folder, "subwindow.png");
    // Screen 0 of the window's screen is grabbed whole, not only the editor's windows.
    save(window.screen()->grabWindow(0), folder, "splitscreen.png");
}
