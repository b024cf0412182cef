/*
 * Writes a guide file of comment and blank lines, but only when nothing exists at the path yet.
 */
#include "addprogramfile.h"

#include "project/textlines.h"

#include <QFileInfo>

bool ensureAddProgramFile(const QString &path)
{
    if (QFileInfo::exists(path))
        return true;
    // Five empty lines sit between the two marker lines, as room for the author to write in.
    const QStringList lines = {
        QString(),
        QStringLiteral("//ファイル(AddProgram.txt)に書いたオリジナルの関数は"),
        QStringLiteral("//ここに追加記述されます。また、同名の関数は後ろに書いたものが"),
        QStringLiteral("//有効になります。"),
        QString(),
        QStringLiteral("//記述ここから・・"),
        QString(), QString(), QString(), QString(), QString(),
        QStringLiteral("//記述ここまで。"),
        QString(),
    };
    return TextLines::write(path, lines);
}
