#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class RemoteSite;

// Publishing a built page folder to a server folder: only what changed
// since the last publish goes, known from a list of names, sizes and
// SHA-256 sums kept on the server beside the page. Every file goes under a
// temporary name first; the renames to the real names (the page last, the
// list after it) run only once everything has arrived, so a failure on the
// way leaves the page that was there.
class Publisher
{
public:
    struct File
    {
        QString name; // relative, with "/"
        qint64 size = 0;
        QByteArray sha256; // hex
    };

    // Every file of the folder goes, or only `names` (relative, the page
    // among them) when given.
    Publisher(RemoteSite &site, const QString &localFolder, const QString &pageName, const QStringList &names = {});

    // The local files (the page last) and, of them, those the server does
    // not hold as they are. False, with the reason, when a local file
    // cannot be read or has a name the server commands cannot carry, or
    // the server cannot be reached.
    [[nodiscard]] bool plan(QList<File> &toSend, QString *error);

    // Sends the planned files. `progress` hears the bytes done of all.
    [[nodiscard]] bool send(const QList<File> &toSend, const std::function<void(const QString &name, qint64 done, qint64 total)> &progress,
                            QString *error);

    // The list's name on the server: ".BASE.publish" for BASE.htm.
    static QString manifestName(const QString &pageName);
    // "img/.a.png.kurumi-part" for "img/a.png".
    static QString partName(const QString &name);
    static QByteArray manifestText(const QList<File> &files);
    // Lines that do not read as an entry are skipped: their files go again.
    static QList<File> parseManifest(const QByteArray &text);

private:
    RemoteSite &m_site;
    QString m_folder;
    QString m_pageName;
    QStringList m_names;
    QList<File> m_local;
};
