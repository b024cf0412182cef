#include "frmedit.h"

#include "widgets/dialogs.h"
#include "editorservices.h"
#include "filemessages.h"
#include "sourceeditor.h"

#include "common/appfolder.h"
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

// The mascot's name as a file name the author will find again: no folder
// steps, not hidden behind a leading dot, never empty.
QString mascotFileName(const QString &mascotName)
{
    QString base = safeFileName(mascotName);
    for (qsizetype i = 0; i < base.size() && base[i] == u'.'; ++i)
        base[i] = u'_';
    return (base.isEmpty() ? QStringLiteral("mascot") : base) + QStringLiteral(".mct");
}

} // namespace

void frmEdit::openMascotFile()
{
    if (!settleChanges(true))
        return;
    const QString path = m_services.fileDialog.open(this, filter(MascotFilter), QStringLiteral("mascot.mct"));
    if (!path.isEmpty())
        loadMascotFile(path);
}

void frmEdit::openMascotPath(const QString &path)
{
    if (settleChanges(true))
        loadMascotFile(path);
}

void frmEdit::loadMascotFile(const QString &path)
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
    (void)saveProjectAs();
}

bool frmEdit::saveProjectAs()
{
    // The dialog offers no name, as it always has; the author types one.
    const QString path = m_services.fileDialog.save(this, filter(MascotFilter), QString());
    if (path.isEmpty())
        return false;
    // Combo1 names the file only once it holds the project.
    if (!writeMascot(path, QStringLiteral("マスコットファイルをセーブしました")))
        return false;
    Combo1->setEditText(path);
    return true;
}

bool frmEdit::saveProject()
{
    const QString path = m_document.path();
    if (path.isEmpty())
        return saveProjectAs();
    return writeMascot(path, QStringLiteral("マスコットファイルをセーブしました"));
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
    // The author hears before the file is written what it will not hold,
    // and may go back and fill the gap instead.
    const QStringList losses = m_document.saveLosses();
    if (!losses.isEmpty() && m_services.dialogs().yesNo(this, lossQuestion(losses), title()) != Dialogs::Yes) {
        showStatus(QStringLiteral("マスコットファイルを保存しませんでした・・・"));
        return false;
    }
    QString error;
    if (!m_document.save(path, &error)) {
        showStatus(error + QStringLiteral("・・・"));
        m_services.dialogs().notice(this, error, title());
        return false;
    }
    const QString backup = m_document.backupProblem();
    const QString saved = savedMessage + m_run->checkCounts();
    if (!backup.isEmpty())
        showStatus(saved + QStringLiteral("。前の版のバックアップは残せませんでした（%1）・・・").arg(backup));
    else
        showStatus(saved + QStringLiteral("・・・"));
    return true;
}

QString frmEdit::lossQuestion(const QStringList &losses)
{
    // A long list is cut: the box must still fit on the screen.
    constexpr int Shown = 15;
    QStringList lines = losses.mid(0, Shown);
    if (losses.size() > Shown)
        lines.append(QStringLiteral("ほか%1件").arg(losses.size() - Shown));
    return QStringLiteral("次の内容はマスコットファイルに保存されないか、変えて保存されます。\n\n")
        + lines.join(u'\n')
        + QStringLiteral("\n\nこのまま保存しますか？（「いいえ」で保存せずに戻ります）");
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

bool frmEdit::settleChanges(bool textToo)
{
    const bool textChanged = textToo && m_modified;
    if (!m_document.isModified() && !textChanged)
        return true;
    switch (m_services.dialogs().yesNoCancel(this, QStringLiteral("変更を保存しますか？"), title())) {
    case Dialogs::Cancel:
        return false;
    case Dialogs::No:
        return true;
    case Dialogs::Yes:
        break;
    }
    if (m_document.isModified()) {
        // Into its own file, or one the author names; a cancelled dialog or
        // a failed save keeps everything as it was.
        if (!saveProject())
            return false;
    } else if (m_document.path().isEmpty()) {
        // Only the text changed: the project goes beside the program's
        // other working files under the mascot's name, as it always has.
        const QString path = AppFolderPath() + mascotFileName(m_project.mascotName);
        QString error;
        if (!m_document.saveCopy(path, &error)) {
            showStatus(error + QStringLiteral("・・・"));
            m_services.dialogs().notice(this, error, title());
            return false;
        }
    }
    if (!textChanged)
        return true;
    // The page under a name made of the time; a cancelled dialog lets the
    // command go on with the project saved.
    const QTime now = m_run->clock().time();
    const QString offered = QString::number(now.hour()) + QString::number(now.minute()) + QStringLiteral(".htm");
    const QString path = m_services.fileDialog.save(this, filter(HtmlFilter), offered);
    if (path.isEmpty())
        return true;
    QString error;
    if (!RichTextBox1->saveFile(path, &error)) {
        const QString message = cannotSaveMessage(path, error);
        showStatus(message);
        m_services.dialogs().notice(this, message, title());
        return false;
    }
    m_modified = false;
    return true;
}

void frmEdit::startUpdater()
{
    // The updater replaces this program's file, so the editor ends once it
    // has started; unsaved text gets the closing question first.
    if (m_services.installedCopy) {
        showStatus(InstalledUpdateMessage);
        return;
    }
    if (!settleChanges(true))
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
