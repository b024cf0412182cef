/*
 * Writes the document to a recovery file every two minutes while it has unsaved changes, and
 * removes that file once the document is saved or the editor exits cleanly. At start,
 * offerRecovery asks whether to restore a file left behind: Yes loads it through WorkSafety, No
 * keeps it aside. Failures are only reported on the status line.
 */
#include "autosave.h"

#include "editorservices.h"

#include "project/mascotdocument.h"
#include "project/worksafety.h"
#include "widgets/dialogs.h"

#include <QDir>
#include <QLocale>

AutoSave::AutoSave(MascotDocument &document, EditorServices &services, QObject *parent)
    : QObject(parent)
    , m_document(document)
    , m_services(services)
{
    timer.setInterval(IntervalMs);
    connect(&timer, &QTimer::timeout, this, &AutoSave::saveNow);
    // The timer runs all the time, and saveNow itself skips a document with no changes.
    timer.start();
    // Once the project is in its file, a recovery file could only bring
    // back something older than that file.
    connect(&document, &MascotDocument::saved, this, [] { WorkSafety::removeRecovery(); });
}

void AutoSave::saveNow()
{
    if (!m_document.isModified())
        return;
    QString error;
    if (!WorkSafety::writeRecovery(m_document, &error))
        m_services.ShowStatusMessage(QStringLiteral("作業の控えを書き込めませんでした（%1）・・・").arg(error));
}

bool AutoSave::offerRecovery(QWidget *parent)
{
    if (!WorkSafety::hasRecovery())
        return false;
    const WorkSafety::Recovery found = WorkSafety::recovery();
    const QString when = QLocale().toString(found.time, QLocale::ShortFormat);
    const QString file = found.originalPath.isEmpty() ? QStringLiteral("名前のないマスコット")
                                                      : QDir::toNativeSeparators(found.originalPath);
    QString question = QStringLiteral("前回の作業を復元しますか？\n%1\n（%2 の状態、保存されていない変更）").arg(file, when);
    // A recovery file written before the project's last save gets a warning that restoring goes
    // back behind the saved content.
    if (found.olderThanOriginal)
        question += QStringLiteral("\n\nこのファイルはその後に保存されています。復元すると保存された内容より古い状態に戻ります。");
    QString error;
    if (m_services.dialogs().yesNo(parent, question) == Dialogs::Yes) {
        if (WorkSafety::restoreRecovery(m_document, &error)) {
            m_services.ShowStatusMessage(QStringLiteral("前回の作業を復元しました・・・"));
            return true;
        }
        m_services.ShowStatusMessage(error + QStringLiteral("・・・"));
        return false;
    }
    // A declined file is kept aside rather than deleted, and a failure to do so is only reported.
    if (!WorkSafety::keepRecoveryAside(&error))
        m_services.ShowStatusMessage(error + QStringLiteral("・・・"));
    return false;
}

void AutoSave::cleanExit()
{
    // Stopping first means no later timeout can write the file again after it is removed.
    timer.stop();
    WorkSafety::removeRecovery();
}
