/*
 * A second editing window with its own source box and its own file and edit menus. It deletes
 * itself when closed and emits unloaded after the base close handling. The box's place is kept in
 * twips: its top-left stays at 120,120, and its size is recomputed by resizedEditor at
 * construction and on every resize. Opening and saving go through the shared file dialog and
 * report through the shared status line.
 */
#include "frmhide.h"

#include "editorservices.h"
#include "filemessages.h"
#include "menuentries.h"
#include "resizerule.h"
#include "sourceeditor.h"
#include "widgets/twips.h"

#include <QCloseEvent>

namespace {

// Description and pattern separated by bars, the form the shared file dialog takes.
const char *const HtmlFilter = "ＨＴＭＬ形式 (*.htm)|*.htm|";
const char *const TextFilter = "テキスト形式 (*.txt)|*.txt|";

} // namespace

frmHide::frmHide(EditorServices &services, QWidget *parent)
    : QMainWindow(parent, Qt::Window)
    , m_services(services)
    , m_editorTwips(120, 120, 0, 0)
{
    setObjectName(QStringLiteral("frmHide"));
    // Closing destroys the window, so its owner must not keep a plain pointer to it.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(caption());
    setCentralWidget(new QWidget(this));
    RichTextBox1 = new SourceEditor(centralWidget());
    RichTextBox1->setObjectName(QStringLiteral("RichTextBox1"));
    createMenus();
    Twips::setWindowRect(this, QRect(5715, 4125, 6150, 3165));
    // Computed after the window rectangle is set, so the box fits the window's first size.
    m_editorTwips.setSize(resizedEditor(this, QSize(0, 0), 1100));
    placeEditor();
}

void frmHide::createMenus()
{
    QMenu *file = addNamedMenu(menuBar(), "mnuFile", QStringLiteral("ファイル(&F)"));
    QMenu *open = addNamedMenu(file, "mmuFileOpen", QStringLiteral("開く(&O)"));
    addNamedEntry(open, "mnuFileOpenHtml", QStringLiteral("HTMLファイル(&H)"), [this] { openHtmlFile(); });
    addNamedEntry(open, "mnuFileOpenText", QStringLiteral("テキストファイル(&T)"), [this] { openTextFile(); });
    QMenu *save = addNamedMenu(file, "mnuFileSave", QStringLiteral("保存(&S)"));
    addNamedEntry(save, "mnuFileSaveHtml", QStringLiteral("HTMLファイル(&H)"), [this] { saveHtmlFile(); });
    addNamedEntry(save, "mnuFileSaveText", QStringLiteral("テキストファイル(&T)"), [this] { saveTextFile(); });

    QMenu *edit = addNamedMenu(menuBar(), "mnuEdit", QStringLiteral("編集(&E)"));
    addNamedEntry(edit, "mnuEditAllSelect", QStringLiteral("すべて選択(&A)"), [this] { RichTextBox1->selectAllText(); });
    addNamedEntry(edit, "mnuEditAllClear", QStringLiteral("すべて消去(&I)"), [this] { RichTextBox1->setText(QString()); });
}

QString frmHide::text() const
{
    return RichTextBox1->text();
}

void frmHide::setText(const QString &text)
{
    RichTextBox1->setText(text);
}

void frmHide::openHtmlFile()
{
    openFile(QString::fromUtf8(HtmlFilter), QStringLiteral("ＨＴＭＬファイルをロードしました・・・"));
}

void frmHide::openTextFile()
{
    openFile(QString::fromUtf8(TextFilter), QStringLiteral("テキストファイルをロードしました・・・"));
}

void frmHide::saveHtmlFile()
{
    saveFile(QString::fromUtf8(HtmlFilter));
}

void frmHide::saveTextFile()
{
    saveFile(QString::fromUtf8(TextFilter));
}

void frmHide::openFile(const QString &filter, const QString &loadedMessage)
{
    // The shared dialog offers whatever name it last held.
    const QString path = m_services.fileDialog.open(this, filter);
    // An empty path means the dialog was cancelled, and nothing changes.
    if (path.isEmpty())
        return;
    QString error;
    if (!RichTextBox1->loadFile(path, &error)) {
        // On failure the box keeps its text and the status line names the path and the error.
        m_services.ShowStatusMessage(cannotReadMessage(path, error));
        return;
    }
    m_services.ShowStatusMessage(loadedMessage);
}

void frmHide::saveFile(const QString &filter)
{
    // No proposed name is passed. On a successful save nothing is reported; only a failure reaches
    // the status line.
    const QString path = m_services.fileDialog.save(this, filter, QString());
    QString error;
    if (!path.isEmpty() && !RichTextBox1->saveFile(path, &error))
        m_services.ShowStatusMessage(cannotSaveMessage(path, error));
}

void frmHide::placeEditor()
{
    RichTextBox1->setGeometry(Twips::toPixels(m_editorTwips));
}

void frmHide::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    // The new size is worked out from the previous one, after the base class has handled the
    // event.
    m_editorTwips.setSize(resizedEditor(this, m_editorTwips.size(), 1100));
    placeEditor();
}

void frmHide::closeEvent(QCloseEvent *event)
{
    QMainWindow::closeEvent(event);
    // Emitted on every close event that reaches here, after the base handling.
    Q_EMIT unloaded();
}
