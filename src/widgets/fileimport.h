#pragma once

#include <QObject>
#include <QTimer>

class Dialogs;
class StatusLine;
class QWidget;

// Copies a picture or sound file picked in a setting window into the
// application folder, 50 ms after the pick. An existing file is replaced
// only after the author agrees.
class FileImport : public QObject
{
    Q_OBJECT

public:
    FileImport(StatusLine &status, Dialogs &dialogs, QObject *parent = nullptr);

    void CopyIntoAppFolder(const QString &source, const QString &target, QWidget *owner = nullptr);

    QTimer tmrCopy;
    void tmrCopyTick();

private:
    StatusLine &m_status;
    Dialogs &m_dialogs;
    QString m_source;
    QString m_target;
    QWidget *m_owner = nullptr;
};
