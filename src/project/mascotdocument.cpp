/*
 * Keeps the project, its reader, the upload settings and the file state together. Opening checks
 * that some line belongs to a mascot file, empties the lists, reads over them, clears the modified
 * flag and emits loaded(). Saving keeps a backup when asked, writes through saveCopy, and only on
 * success takes the path and emits saved(). Every edit passes through edit(), which marks the
 * document modified.
 */
#include "mascotdocument.h"

#include "fieldplaces.h"
#include "filemessages.h"
#include "sampleproject.h"
#include "textlines.h"
#include "worksafety.h"

#include "common/appfolder.h"


MascotDocument::MascotDocument(QObject *parent)
    : QObject(parent)
{
}

FtpSettings &MascotDocument::ftpSettings()
{
    // The flag is set before loading, so an unreadable file is tried only once and the fields stay
    // empty.
    if (!m_ftpLoaded) {
        m_ftpLoaded = true;
        m_ftp.load(AppFolderPath() + QStringLiteral("FTP.mct"));
    }
    return m_ftp;
}

QString MascotDocument::pageBaseName()
{
    FtpSettings &ftp = ftpSettings();
    // The default is written into the settings themselves, so later readers of the name see
    // "mascot" too.
    if (ftp.strFTPMascotName.isEmpty())
        ftp.strFTPMascotName = QStringLiteral("mascot");
    return ftp.strFTPMascotName;
}

bool MascotDocument::open(const QString &path, QString *error)
{
    QByteArray bytes;
    QString why;
    if (!TextLines::readBytes(path, bytes, &why)) {
        if (error)
            *error = cannotReadText(path, why);
        return false;
    }
    return openBytes(bytes, path, error);
}

template <typename IsMascot, typename Read>
bool MascotDocument::openWith(const QString &path, QString *error, IsMascot isMascot, Read read)
{
    if (!isMascot()) {
        if (error)
            *error = notMascotFileText(path);
        return false;
    }
    // Reached only after the check passes, so a file that is not a mascot file leaves the project
    // untouched. Setting defaultsLoaded keeps loadSample from filling the sample over what was
    // read.
    m_project.clearMascotLists();
    m_project.defaultsLoaded = true;
    read();
    m_path = path;
    m_modified = false;
    Q_EMIT loaded();
    return true;
}

bool MascotDocument::openLines(const QStringList &lines, const QString &path, QString *error)
{
    return openWith(
        path, error, [&] { return MascotFileReader::isMascotFile(lines); },
        [&] { m_reader.readLines(m_project, lines); });
}

bool MascotDocument::openBytes(QByteArrayView bytes, const QString &path, QString *error)
{
    // One line decoded at a time: a full project has thousands of lines, and
    // holding them decoded, whole or as a string each, costs more than
    // reading them.
    return openWith(
        path, error, [&] { return MascotFileReader::isMascotBytes(bytes); },
        [&] { m_reader.readBytes(m_project, bytes); });
}

bool MascotDocument::save(const QString &path, QString *error, QStringList *notKept)
{
    // The author's file comes first: a backup folder that cannot be written
    // costs the backup, never the save.
    m_backupProblem.clear();
    // The assert only checks that a failed backup gave a reason; the save goes on either way.
    if (m_keepBackups && !WorkSafety::backUp(path, &m_backupProblem))
        Q_ASSERT(!m_backupProblem.isEmpty());
    if (!saveCopy(path, error, notKept))
        return false;
    m_path = path;
    m_modified = false;
    Q_EMIT saved(path);
    return true;
}

bool MascotDocument::saveCopy(const QString &path, QString *error, QStringList *notKept) const
{
    QString why;
    if (writeMascotFile(m_project, path, &why, notKept))
        return true;
    if (error)
        *error = cannotSaveText(path, why);
    return false;
}

QStringList MascotDocument::saveLosses() const
{
    // Filled slots past each list's end come first, then the values the file would alter.
    QStringList losses;
    for (const NotKeptValue &value : slotsLeftOut(m_project))
        losses.append(FieldPlaces::notKeptText(value));
    for (const NotKeptValue &value : notKeptValues(m_project))
        losses.append(FieldPlaces::notKeptText(value));
    return losses;
}

void MascotDocument::loadSample(QDate today)
{
    if (m_project.defaultsLoaded)
        return;
    loadSampleProject(m_project, today);
    Q_EMIT reset();
}

void MascotDocument::loadBlank()
{
    loadBlankProject(m_project);
    m_path.clear();
    m_modified = false;
    Q_EMIT reset();
}

void MascotDocument::clear()
{
    // Clearing defaultsLoaded lets the next loadSample fill the sample again; until then the
    // project keeps its contents.
    m_project.defaultsLoaded = false;
    m_path.clear();
    m_modified = false;
    Q_EMIT reset();
}

void MascotDocument::edit(const ProjectChanges &parts, const std::function<void(MascotProject &)> &change)
{
    // The change runs before the flag and the signal, so listeners already see the changed
    // project.
    change(m_project);
    m_modified = true;
    Q_EMIT edited(parts);
}

void MascotDocument::markChanged()
{
    // An empty change: only the flag and the signal matter.
    edit({ProjectChange::everything()}, [](MascotProject &) {});
}
