#include "autosave.h"

#include "editorservices.h"

#include "project/mascotdocument.h"
#include "project/worksafety.h"
#include "widgets/dialogs.h"

#include <QLocale>

AutoSave::AutoSave(MascotDocument &document, EditorServices &services, QObject *parent)
    : QObject(parent)
    , m_document(document)
    , m_services(services)
{
    timer.setInterval(IntervalMs);
    connect(&timer, &QTimer::timeout, this, &AutoSave::saveNow);
    timer.start();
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
    const QString when = QLocale().toString(WorkSafety::recoveryTime(), QLocale::ShortFormat);
    const QString question = QStringLiteral("前回の作業を復元しますか？\n（%1 の状態）").arg(when);
    QString error;
    if (m_services.dialogs().yesNo(parent, question) == Dialogs::Yes) {
        if (WorkSafety::restoreRecovery(m_document, &error)) {
            m_services.ShowStatusMessage(QStringLiteral("前回の作業を復元しました・・・"));
            return true;
        }
        m_services.ShowStatusMessage(error + QStringLiteral("・・・"));
        return false;
    }
    if (!WorkSafety::keepRecoveryAside(&error))
        m_services.ShowStatusMessage(error + QStringLiteral("・・・"));
    return false;
}

void AutoSave::cleanExit()
{
    timer.stop();
    WorkSafety::removeRecovery();
}
