/*
 * Wraps Dialogs so every window's file dialog shares one start folder and one remembered name.
 * open and save store the name offered, and chosen moves the current folder to a picked file and
 * keeps that file's name.
 */
#include "sharedfiledialog.h"

#include "common/appfolder.h"
#include "common/currentfolder.h"
#include "dialogs.h"

#include <QFileInfo>

SharedFileDialog::SharedFileDialog(Dialogs &dialogs, CurrentFolder &currentFolder)
    : m_dialogs(dialogs)
    , m_currentFolder(currentFolder)
{
}

QString SharedFileDialog::folder() const
{
    return m_hasChosen ? m_currentFolder.path() : AppFolderPath();
}

QString SharedFileDialog::open(QWidget *parent, const QString &filter, const QString &initialName)
{
    // Set before the dialog runs, so even a cancelled dialog leaves this name to be offered next.
    m_fileName = initialName;
    return chosen(m_dialogs.openFile(parent, filter, initialName, folder()));
}

QString SharedFileDialog::save(QWidget *parent, const QString &filter, const QString &initialName)
{
    m_fileName = initialName;
    return chosen(m_dialogs.saveFile(parent, filter, initialName, folder()));
}

QString SharedFileDialog::chosen(const QString &path)
{
    if (!path.isEmpty()) {
        m_currentFolder.setFromFile(path);
        m_hasChosen = true;
        m_fileName = QFileInfo(path).fileName();
    }
    return path;
}
