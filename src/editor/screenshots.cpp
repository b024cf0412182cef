#include "screenshots.h"

#include "frmedit.h"
#include "frmhide.h"
#include "sourceeditor.h"

#include "generationrun.h"
#include "project/mascotdocument.h"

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
    QTimer::singleShot(500, &loop, &QEventLoop::quit);
    loop.exec();
}

void save(const QPixmap &picture, const QString &folder, const char *name)
{
    picture.save(QDir(folder).filePath(QLatin1String(name)));
}

} // namespace

void takeScreenshots(frmEdit &window, const QString &folder)
{
    QDir().mkpath(folder);
    window.document().loadSample();
    window.run().runGeneration();
    window.RichTextBox1->setSelStart(0);
    settle();
    save(window.grab(), folder, "mainwindow.png");

    window.Command3->click();
    window.cmdCopyWindow->click();
    settle();
    save(window.subWindow()->grab(), folder, "subwindow.png");
    save(window.screen()->grabWindow(0), folder, "splitscreen.png");
}
