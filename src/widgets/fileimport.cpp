/*
 * Copies a picked file into place on a 50 ms timer. CopyIntoAppFolder records the source, target
 * and owner and starts tmrCopy. tmrCopyTick stops the timer, asks through Dialogs before replacing
 * an existing target, copies through SafeFile and reports the outcome on the status line.
 */
#include "fileimport.h"

#include "dialogs.h"
#include "common/safefile.h"
#include "common/statusline.h"

#include <QDir>
#include <QFileInfo>

FileImport::FileImport(StatusLine &status, Dialogs &dialogs, QObject *parent)
    : QObject(parent)
    , m_status(status)
    , m_dialogs(dialogs)
{
    tmrCopy.setInterval(50);
    connect(&tmrCopy, &QTimer::timeout, this, &FileImport::tmrCopyTick);
}

void FileImport::CopyIntoAppFolder(const QString &source, const QString &target, QWidget *owner)
{
    m_source = source;
    m_target = target;
    m_owner = owner;
    // A second call before the tick replaces the stored paths and restarts the wait, so only the
    // last pick is copied.
    tmrCopy.start();
}

void FileImport::tmrCopyTick()
{
    tmrCopy.stop();
    // Picking the very file that is the target does nothing and shows no message.
    if (QFileInfo(m_source).absoluteFilePath() == QFileInfo(m_target).absoluteFilePath())
        return;
    bool replace = true;
    if (QFileInfo::exists(m_target)) {
        const QString question = QStringLiteral("%1 は既に存在します。\n置き換えますか？")
                                     .arg(QDir::toNativeSeparators(m_target));
        replace = m_dialogs.yesNo(m_owner, question) == Dialogs::Yes;
    }
    if (replace) {
        // Copied beside the target and renamed over it, so a failed copy
        // never costs the old file.
        QString reason;
        // On failure the reason goes into the message, and the success line below is skipped.
        if (!SafeFile::copy(m_source, m_target, &reason)) {
            m_status.ShowStatusMessage(QDir::toNativeSeparators(m_target)
                                       + QStringLiteral("・・・をコピーできませんでした（%1）・・・").arg(reason));
            return;
        }
    }
    // The field names the file in the application folder either way.
    m_status.ShowStatusMessage(QDir::toNativeSeparators(m_target) + QStringLiteral("・・・を設定しました・・・"));
}
