#pragma once

#include "ftpsettings.h"
#include "mascotfile.h"
#include "mascotproject.h"
#include "projectchange.h"

#include <QDate>
#include <QObject>
#include <QStringList>

#include <functional>

// The one open mascot: the project every window edits, the reader whose
// scenario carries over between reads, the upload settings and the file the
// project was last read from or saved to. The editor, every setting window
// and every command of kurumi-cli open and save through it, and windows
// follow its signals instead of asking the main window.
class MascotDocument : public QObject
{
    Q_OBJECT

public:
    explicit MascotDocument(QObject *parent = nullptr);

    MascotProject &project() { return m_project; }
    const MascotProject &project() const { return m_project; }
    const MascotFileReader &reader() const { return m_reader; }
    MascotFileReader &reader() { return m_reader; }

    // The upload settings ("FTP.mct" in the application folder), read the
    // first time they are asked for.
    FtpSettings &ftpSettings();
    // The base name of the page and mascot files: the upload settings'
    // name, "mascot" while none is set.
    QString pageBaseName();

    // The mascot file last opened or saved; empty for a new mascot.
    QString path() const { return m_path; }
    // The document belongs to this file (a restored recovery file keeps
    // the file it came from); nothing is read or written.
    void setPath(const QString &path) { m_path = path; }
    // A window changed a field since the project was last read or saved.
    bool isModified() const { return m_modified; }
    // Saves over an existing file first keep its previous version among
    // the backups in the user's data folder (the editor turns this on).
    void setKeepBackups(bool keep) { m_keepBackups = keep; }

    // Reads a mascot file over the project (its lists emptied first) and
    // emits loaded(). A file that cannot be read, or in which no line is a
    // mascot file's, leaves the project, the reader and the path as they
    // were; `error` then holds a sentence for the author that names the file.
    [[nodiscard]] bool open(const QString &path, QString *error = nullptr);
    // The same for a file's lines already in memory (`path` only names it).
    [[nodiscard]] bool openLines(const QStringList &lines, const QString &path, QString *error = nullptr);
    // The same for a file's CP932 bytes already in memory.
    [[nodiscard]] bool openBytes(QByteArrayView bytes, const QString &path, QString *error = nullptr);
    // Writes the project as a mascot file, replacing the file safely. On
    // success the document takes the path and emits saved(); `notKept`
    // lists the values the file cannot bring back whole. A backup that
    // cannot be kept does not stop the save: backupProblem() says why.
    [[nodiscard]] bool save(const QString &path, QString *error = nullptr, QStringList *notKept = nullptr);
    // Writes a copy of the project without taking the path (the preview's
    // and the finished run's mascot files).
    [[nodiscard]] bool saveCopy(const QString &path, QString *error = nullptr, QStringList *notKept = nullptr) const;

    // Everything a save would leave out of the file or change in it, named
    // as the setting windows show it; empty when the file keeps it all.
    QStringList saveLosses() const;

    // Why the last save kept no backup of the file it replaced; empty when
    // it kept one (or there was nothing to keep).
    QString backupProblem() const { return m_backupProblem; }

    // Fills the project with the built-in sample once (nothing while
    // defaultsLoaded is set); emits reset() when it filled.
    void loadSample(QDate today = QDate::currentDate());
    // A blank mascot (see loadBlankProject) in place of the project; the
    // document names no file and the sample is not filled in over it.
    // Emits reset().
    void loadBlank();
    // A new mascot: the next window to open fills the sample again, and the
    // document names no file. Emits reset().
    void clear();
    // Every edit of the project goes through here: `change` touches no
    // more than `parts`, the document counts as modified and emits
    // edited(parts). Windows, the map and undo follow only those parts.
    void edit(const ProjectChanges &parts, const std::function<void(MascotProject &)> &change);
    // The project changed in ways no part names (fallbacks put in, a
    // recovery read): emits edited() with everything.
    void markChanged();

Q_SIGNALS:
    // A mascot file was read over the project: every open window shows the
    // project again.
    void loaded();
    // The project was filled anew or the document started a new mascot.
    void reset();
    // The project was edited in these parts.
    void edited(const ProjectChanges &parts);
    // The project was written to its file (save, not saveCopy).
    void saved(const QString &path);

private:
    // The reading shared by openLines and openBytes: `isMascot` tells whether
    // the input is a mascot file, `read` reads it over the project.
    template <typename IsMascot, typename Read>
    bool openWith(const QString &path, QString *error, IsMascot isMascot, Read read);

    MascotProject m_project;
    MascotFileReader m_reader;
    FtpSettings m_ftp;
    bool m_ftpLoaded = false;
    QString m_path;
    bool m_modified = false;
    bool m_keepBackups = false;
    QString m_backupProblem;
};
