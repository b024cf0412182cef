/*
 * Maps the four upload keys to their members in one table, so load and save walk the same list.
 * Load copies each matching line's value in, and save writes a section header, every key and two
 * blank lines.
 */
#include "ftpsettings.h"

#include "linekeys.h"
#include "textlines.h"

#include <array>

namespace {

struct Key
{
    const char16_t *name;
    QString FtpSettings::*field;
};

// The order here is the order of the saved lines.
constexpr std::array<Key, 4> Keys {{
    {u"strFTPserver", &FtpSettings::strFTPserver},
    {u"strFTPAccount", &FtpSettings::strFTPAccount},
    {u"strFTPPassword", &FtpSettings::strFTPPassword},
    {u"strFTPMascotName", &FtpSettings::strFTPMascotName},
}};

} // namespace

bool FtpSettings::load(const QString &path)
{
    QStringList lines;
    if (!TextLines::read(path, lines))
        return false;
    for (const QString &line : std::as_const(lines)) {
        // A line without "=" gives an empty key, which matches no entry, so the line is skipped.
        const QString key = keyBeforeEquals(line);
        for (const Key &k : Keys) {
            if (key == k.name)
                this->*k.field = valueAfterEquals(line);
        }
    }
    return true;
}

bool FtpSettings::save(const QString &path, QString *error) const
{
    QStringList lines {QStringLiteral("[FTPData]")};
    for (const Key &k : Keys) {
        const bool secret = k.field == &FtpSettings::strFTPPassword;
        lines.append(QString::fromUtf16(k.name) + u'=' + (secret ? QString() : this->*k.field));
    }
    // Header, four keys and two blanks make the seven lines.
    lines << QString() << QString();
    return TextLines::write(path, lines, error, TextLines::OwnerOnly);
}
