#include "versionfile.h"

#include <QByteArrayView>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <cctype>

namespace {

constexpr QByteArrayView Tag = "KURUMI_VERSION=";
// The longest version text that can follow the tag: four parts of five digits.
constexpr qsizetype LongestVersion = 4 * 5 + 3;
// The file is read in pieces: a program file with its debugging data runs
// to tens of megabytes, and the tag lies near its start.
constexpr qsizetype Piece = 1 << 20;

// The version right after a tag at `at`, if the piece holds all of it.
QString versionAt(const QByteArray &bytes, qsizetype at)
{
    qsizetype end = at;
    while (end < bytes.size() && end - at <= LongestVersion
           && (std::isdigit(static_cast<unsigned char>(bytes[end])) || bytes[end] == '.'))
        ++end;
    return QString::fromLatin1(bytes.mid(at, end - at));
}

} // namespace

namespace VersionFile {

QString versionText(const QString &fileVersion)
{
    const QStringList parts = fileVersion.split(u'.');
    if (parts.size() != 4)
        return {};
    quint32 numbers[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        numbers[i] = parts[i].toUInt(&ok);
        if (!ok || parts[i].isEmpty() || !parts[i][0].isDigit() || numbers[i] > 0xFFFF)
            return {};
    }
    const quint32 least = (numbers[2] << 16) | numbers[3];
    return QString::number(numbers[0]) + u'.' + QStringLiteral("%1").arg(numbers[1], 2, 10, QLatin1Char('0')) + u'.'
           + QString::number(least);
}

QString fileVersion(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Each piece keeps the end of the one before, so that a tag cut by a
    // piece's edge is still found whole.
    const qsizetype keep = Tag.size() + LongestVersion;
    QByteArray bytes;
    while (true) {
        const QByteArray piece = file.read(Piece);
        if (piece.isEmpty())
            return {};
        bytes = bytes.right(keep) + piece;
        for (qsizetype at = bytes.indexOf(Tag); at >= 0; at = bytes.indexOf(Tag, at + 1)) {
            const qsizetype start = at + Tag.size();
            // A tag at the piece's end waits for the next piece.
            if (bytes.size() - start <= LongestVersion && !file.atEnd())
                break;
            const QString version = versionAt(bytes, start);
            if (!versionText(version).isEmpty())
                return version;
        }
    }
}

QString fileVersionText(const QString &path)
{
    const QString text = versionText(fileVersion(path));
    return text.isEmpty() ? QStringLiteral("バージョンを取得できません。") : text;
}

QString fileDateText(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return {};
    const QDateTime changed = info.lastModified();
    return QLocale::system().toString(changed.date(), QLocale::ShortFormat) + u' '
           + changed.time().toString(QStringLiteral("H:mm:ss"));
}

} // namespace VersionFile
