#pragma once

#include <QString>

class CurrentFolder;
class Dialogs;
class QWidget;

// The one file dialog that every window of the editor shares. It opens in
// the application folder at first and then where the last chosen file lay,
// and a command that sets no file name is offered the name it last held.
// Every chosen file makes its folder the current folder.
class SharedFileDialog
{
public:
    SharedFileDialog(Dialogs &dialogs, CurrentFolder &currentFolder);

    // An empty result means the dialog was cancelled.
    QString open(QWidget *parent, const QString &filter, const QString &initialName);
    QString save(QWidget *parent, const QString &filter, const QString &initialName);
    // The same with the name the dialog last held.
    QString open(QWidget *parent, const QString &filter) { return open(parent, filter, m_fileName); }
    QString save(QWidget *parent, const QString &filter) { return save(parent, filter, m_fileName); }

    QString folder() const;
    QString fileName() const { return m_fileName; }

private:
    QString chosen(const QString &path);

    Dialogs &m_dialogs;
    CurrentFolder &m_currentFolder;
    // Until the first choice the dialog shows the application folder.
    bool m_hasChosen = false;
    QString m_fileName;
};
