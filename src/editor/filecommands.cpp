#include "frmedit.h"

#include "widgets/dialogs.h"
#include "editorservices.h"
#include "filemessages.h"
#include "sourceeditor.h"

#include "common/shell.h"
#include "generationrun.h"
#include "project/filenames.h"
#include "project/mascotdocument.h"
#include "project/mascotproject.h"
#include "project/textlines.h"

#include <QComboBox>
#include <QDir>

namespace {

const char *const MascotFilter = "マスコット形式 (*.mct)|*.mct|";
const char *const HtmlFilter = "ＨＴＭＬ形式 (*.htm)|*.htm|";
const char *const KoemiFilter = "Koemi（ｊｓ）形式 (*.js)|*.js|";

QString filter(const char *text)
{
    return QString::fromUtf8(text);
}

} // namespace

void frmEdit::openMascotFile()
{
    const QString path = m_services.fileDialog.open(this, filter(MascotFilter), QStringLiteral("mascot.mct"));
    if (!path.isEmpty())
        openMascotPath(path);
}

void frmEdit::openMascotPath(const QString &path)
{
    showStatus(QStringLiteral("マスコットファイルロード中・・・"));
    QString error;
    // A file that is no mascot file leaves the project, the page and the
    // file named in Combo1 as they were.
    if (!m_document.open(path, &error)) {
        showStatus(error + QStringLiteral("・・・"));
        return;
    }
    Combo1->setEditText(path);
    showStatus(QStringLiteral("マスコットファイルをロードしました・・・"));
    m_run->startProgress();
    // The run leaves the caret at the end of the page it writes; the author
    // of an opened file starts reading at its top.
    connect(m_run.get(), &GenerationRun::finished, this, [this] { showSourceTop(); },
            Qt::SingleShotConnection);
}

void frmEdit::openHtmlPage()
{
    openPage(filter(HtmlFilter), QStringLiteral("mascot.htm"), QStringLiteral("ＨＴＭＬファイルをロードしました・・・"));
}

void frmEdit::openKoemiFile()
{
    openPage(filter(KoemiFilter), QString(), QStringLiteral("Koemi（ｊｓ）ファイルをロードしました・・・"));
}

void frmEdit::openPage(const QString &filter, const QString &initialName, const QString &loadedMessage)
{
    const QString path = m_services.fileDialog.open(this, filter, initialName);
    if (path.isEmpty())
        return;
    QString error;
    if (!RichTextBox1->loadFile(path, &error)) {
        showStatus(cannotReadMessage(path, error));
        return;
    }
    Combo1->setEditText(path);
    showStatus(loadedMessage);
}

void frmEdit::saveMascotFile()
{
    const QString path = m_services.fileDialog.save(this, filter(MascotFilter), QString());
    if (path.isEmpty())
        return;
    // Combo1 names the file only once it holds the project.
    if (writeMascot(path, QStringLiteral("マスコットファイルをセーブしました・・・")))
        Combo1->setEditText(path);
}

void frmEdit::saveHtmlPage()
{
    savePage(filter(HtmlFilter));
}

void frmEdit::saveKoemiFile()
{
    savePage(filter(KoemiFilter));
}

void frmEdit::savePage(const QString &filter)
{
    const QString path = m_services.fileDialog.save(this, filter, QString());
    if (path.isEmpty())
        return;
    QString error;
    if (RichTextBox1->saveFile(path, &error))
        m_modified = false;
    else
        showStatus(cannotSaveMessage(path, error));
}

bool frmEdit::writeMascot(const QString &path, const QString &savedMessage)
{
    QStringList notKept;
    QString error;
    if (!m_document.save(path, &error, &notKept)) {
        showStatus(error + QStringLiteral("・・・"));
        return false;
    }
    if (!savedMessage.isEmpty())
        showStatus(savedMessage);
    if (!notKept.isEmpty()) {
        m_services.dialogs().notice(
            this,
            QStringLiteral("次の内容はマスコットファイルにそのままの形では保存できません。"
                           "ファイルを開き直すと元どおりにはなりません。\n\n")
                + notKept.join(u'\n'),
            title());
    }
    return true;
}

void frmEdit::openHistoryEntry(int index)
{
    const QString path = m_services.history.at(index);
    if (path.isEmpty())
        return;
    QStringList lines;
    QString error;
    if (!TextLines::read(path, lines, &error)) {
        showStatus(cannotReadMessage(path, error));
        return;
    }
    QString text;
    for (const QString &line : lines.first(qMin(lines.size(), qsizetype(HistoryLineLimit))))
        text.append(line).append(QStringLiteral("\r\n"));
    RichTextBox1->setText(text);
}

void frmEdit::preview()
{
    m_run->previewPage();
}

bool frmEdit::saveBeforeClosing()
{
    switch (m_services.dialogs().yesNoCancel(this, QStringLiteral("変更を保存しますか？"), title())) {
    case Dialogs::Cancel:
        return false;
    case Dialogs::No:
        return true;
    case Dialogs::Yes:
        break;
    }
    // The mascot file goes beside the program's other working files, under
    // the mascot's name; the page under a name made of the time.
    writeMascot(m_services.currentFolder.filePath(safeFileName(m_project.mascotName) + QStringLiteral(".mct")), QString());
    const QTime now = m_run->clock().time();
    const QString offered = QString::number(now.hour()) + QString::number(now.minute()) + QStringLiteral(".htm");
    const QString path = m_services.fileDialog.save(this, filter(HtmlFilter), offered);
    QString error;
    if (!path.isEmpty() && !RichTextBox1->saveFile(path, &error))
        showStatus(cannotSaveMessage(path, error));
    return true;
}

void frmEdit::startUpdater()
{
    // The updater replaces this program's file, so the editor ends once it
    // has started; unsaved text gets the closing question first.
    if (m_modified && !saveBeforeClosing())
        return;
    const int code = m_services.ShellOpenWithReport(QStringLiteral("KurumiFTP"));
    if (code <= 32) {
        // Nothing was replaced: the editor keeps running, and the author
        // sees why rather than a window that vanished.
        m_services.dialogs().notice(this, QStringLiteral("更新プログラムを起動できませんでした。\n") + shellErrorMessage(code),
                                    title());
        return;
    }
    endProgram();
}
