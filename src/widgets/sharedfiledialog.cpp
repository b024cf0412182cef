#include "sharedfiledialog.h"

#include "common/appfolder.h"
#include "dialogs.h"

#include <QFileInfo>

SharedFileDialog::SharedFileDialog(Dialogs &dialogs)
    : m_dialogs(dialogs)
{
}

QString SharedFileDialog::folder() const
{
    return m_folder.isEmpty() ? AppFolderPath() : m_folder;
}

QString SharedFileDialog::open(QWidget *parent, const QString &filter, const QString &initialName)
{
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
        const QFileInfo info(path);
        m_folder = info.absolutePath();
        m_fileName = info.fileName();
    }
    return path;
}
