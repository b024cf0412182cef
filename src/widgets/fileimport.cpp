#include "fileimport.h"

#include "dialogs.h"
#include "common/statusline.h"

#include <QDir>
#include <QFile>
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
    tmrCopy.start();
}

void FileImport::tmrCopyTick()
{
    tmrCopy.stop();
    if (QFileInfo(m_source).absoluteFilePath() == QFileInfo(m_target).absoluteFilePath())
        return;
    bool replace = true;
    if (QFileInfo::exists(m_target)) {
        const QString question = QStringLiteral("%1 は既に存在します。\n置き換えますか？")
                                     .arg(QDir::toNativeSeparators(m_target));
        replace = m_dialogs.yesNo(m_owner, question) == Dialogs::Yes;
    }
    if (replace) {
        // Copy beside the target first, so a failed copy never costs the old file.
        const QString partial = m_target + QStringLiteral(".part");
        QFile::remove(partial);
        if (!QFile::copy(m_source, partial)
            || (QFileInfo::exists(m_target) && !QFile::remove(m_target))
            || !QFile::rename(partial, m_target)) {
            QFile::remove(partial);
            m_status.ShowStatusMessage(QDir::toNativeSeparators(m_target) + QStringLiteral("・・・をコピーできませんでした・・・"));
            return;
        }
    }
    // The field names the file in the application folder either way.
    m_status.ShowStatusMessage(QDir::toNativeSeparators(m_target) + QStringLiteral("・・・を設定しました・・・"));
}
