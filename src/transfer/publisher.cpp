/*
 * Publishes a local folder to a server folder through RemoteSite, sending only files whose size or
 * SHA-256 differ from the manifest stored beside the page. plan must run first: it hashes the
 * local files into m_local with the page moved last, fetches the manifest and returns the changed
 * files. send then uploads each changed file under its part name and hands libcurl every rename
 * with the last upload, the new manifest. The manifest written lists every local file, not only
 * those sent.
 */
#include "publisher.h"

#include "ftpreplies.h"
#include "remotesite.h"

#include "common/safefile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>

namespace {

// A manifest over 4 MiB makes plan fail rather than being read.
constexpr qint64 ManifestLimit = 4 * 1024 * 1024;
const QByteArray ManifestHeader = QByteArrayLiteral("kurumi-publish 1");

bool refuse(QString *error, const QString &reason)
{
    if (error)
        *error = reason;
    return false;
}

// Every segment a plain name the server's commands can carry.
bool sendableName(const QString &name)
{
    const QStringList segments = name.split(u'/');
    for (const QString &segment : segments) {
        if (!FtpReplies::isPlainFileName(segment) || !FtpReplies::fitsCommandLine(segment))
            return false;
    }
    return !segments.isEmpty();
}

} // namespace

Publisher::Publisher(RemoteSite &site, const QString &localFolder, const QString &pageName, const QStringList &names)
    : m_site(site)
    , m_folder(localFolder)
    , m_pageName(pageName)
    , m_names(names)
{
}

QString Publisher::manifestName(const QString &pageName)
{
    QString base = pageName;
    if (base.endsWith(QStringLiteral(".htm")))
        base.chop(4);
    // Only a trailing ".htm" is dropped: "index.htm" gives ".index.publish", while "index.html"
    // gives ".index.html.publish".
    return u'.' + base + QStringLiteral(".publish");
}

QString Publisher::partName(const QString &name)
{
    const qsizetype slash = name.lastIndexOf(u'/');
    // With no slash, lastIndexOf gives -1, so left(0) is empty and "a.png" becomes
    // ".a.png.kurumi-part".
    return name.left(slash + 1) + u'.' + name.mid(slash + 1) + QStringLiteral(".kurumi-part");
}

QByteArray Publisher::manifestText(const QList<File> &files)
{
    QByteArray text = ManifestHeader + '\n';
    for (const File &file : files)
        text += file.sha256 + '\t' + QByteArray::number(file.size) + '\t' + file.name.toUtf8() + '\n';
    return text;
}

QList<Publisher::File> Publisher::parseManifest(const QByteArray &text)
{
    QList<File> files;
    const QList<QByteArray> lines = text.split('\n');
    if (lines.isEmpty() || lines.first() != ManifestHeader)
        return files;
    // The header line is walked too, but having no tab it fails the three-field check, as does the
    // empty piece after the final newline.
    for (const QByteArray &line : lines) {
        const QList<QByteArray> fields = line.split('\t');
        bool ok = false;
        if (fields.size() != 3 || fields[0].size() != 64)
            continue;
        const qint64 size = fields[1].toLongLong(&ok);
        if (ok && size >= 0)
            files.append(File{QString::fromUtf8(fields[2]), size, fields[0]});
    }
    return files;
}

bool Publisher::plan(QList<File> &toSend, QString *error)
{
    m_local.clear();
    const QDir folder(m_folder);
    QStringList names = m_names;
    if (names.isEmpty()) {
        QDirIterator it(m_folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            names.append(folder.relativeFilePath(it.next()));
    }
    // Sorting gives the uploads, and later the manifest, a fixed order by name.
    names.sort();
    names.removeDuplicates();
    if (!names.contains(m_pageName))
        return refuse(error, QStringLiteral("ページ %1 がありません").arg(m_pageName));
    // The page goes last: it points at the others.
    names.removeOne(m_pageName);
    names.append(m_pageName);
    for (const QString &name : std::as_const(names)) {
        if (!sendableName(name))
            return refuse(error, QStringLiteral("この名前のファイルは送れません: ") + name);
        QFile file(folder.filePath(name));
        QCryptographicHash hash(QCryptographicHash::Sha256);
        if (!file.open(QIODevice::ReadOnly) || !hash.addData(&file))
            return refuse(error, QStringLiteral("ファイルを読めません: %1 (%2)").arg(name, SafeFile::reasonOf(file)));
        // The hex digest is 64 characters long, the length parseManifest demands.
        m_local.append(File{name, file.size(), hash.result().toHex()});
    }

    QByteArray text;
    bool found = false;
    // An absent manifest leaves text empty, which parses to no entries, so every local file is
    // planned.
    if (!m_site.fetch(manifestName(m_pageName), text, found, ManifestLimit, error))
        return false;
    QHash<QString, File> onServer;
    for (const File &file : parseManifest(text))
        onServer.insert(file.name, file);
    toSend.clear();
    for (const File &file : std::as_const(m_local)) {
        const auto there = onServer.constFind(file.name);
        if (there == onServer.constEnd() || there->size != file.size || there->sha256 != file.sha256)
            toSend.append(file);
    }
    return true;
}

bool Publisher::send(const QList<File> &toSend,
                     const std::function<void(const QString &name, qint64 done, qint64 total)> &progress,
                     QString *error)
{
    // When nothing changed, neither the files nor the manifest are uploaded.
    if (toSend.isEmpty())
        return true;
    QTemporaryDir scratch;
    const QString manifest = manifestName(m_pageName);
    const QString manifestPath = scratch.filePath(QStringLiteral("manifest"));
    QString why;
    if (!scratch.isValid() || !SafeFile::write(manifestPath, manifestText(m_local), &why))
        return refuse(error, QStringLiteral("送信する一覧を書けませんでした: ") + why);

    qint64 total = 0;
    for (const File &file : toSend)
        total += file.size;
    qint64 before = 0;
    QString current;
    // The lambda captures current, before and total by reference, so it is cleared on every return
    // path before those locals go away. before holds the sizes of the files already finished: with
    // files of 100 and 50 bytes, 30 bytes into the second reports 130 of 150.
    m_site.progress = [&](qint64 done, qint64) {
        if (progress)
            progress(current, qMin(before + done, total), total); // the list after the files counts as none
    };
    QList<QStringList> renames;
    const QDir folder(m_folder);
    for (const File &file : toSend) {
        current = file.name;
        if (!m_site.put(folder.filePath(file.name), partName(file.name), {}, error)) {
            m_site.progress = nullptr;
            return refuse(error, file.name + QStringLiteral(": ") + (error ? *error : QString()));
        }
        before += file.size;
        renames.append(QStringList{partName(file.name), file.name});
    }
    // The manifest's rename comes last, after the page's. The whole list rides on the manifest
    // upload, so no rename runs until that upload has arrived.
    renames.append(QStringList{partName(manifest), manifest});
    current = manifest;
    const bool ok = m_site.put(manifestPath, partName(manifest), renames, error);
    m_site.progress = nullptr;
    if (!ok)
        return refuse(error, QStringLiteral("送ったファイルを本来の名前に替えられませんでした: ") + (error ? *error : QString()));
    return true;
}
