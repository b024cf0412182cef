/*
 * Builds each statement with QString::arg, so k and the texts go in exactly as given, without
 * escaping.
 */
#include "actionstatements.h"

namespace ActionStatements {

QString mode(int k, QStringView modeName)
{
    return QStringLiteral("strMode[%1] = \"%2\";").arg(k).arg(modeName);
}

QString quotedOperation(int k, QStringView value)
{
    return QStringLiteral("strAction[%1] = \"%2\";").arg(k).arg(value);
}

QString rawOperation(int k, QStringView rest)
{
    // Only the opening bracket is written here, so `rest` must close it. rawOperation(2, u"] =
    // 5;") gives strAction[2] = 5;.
    return QStringLiteral("strAction[%1").arg(k).append(rest);
}

QString optionCode(int k, QStringView rest)
{
    return QStringLiteral("strOption[%1").arg(k).append(rest);
}

QString imageCode(int i, QStringView file)
{
    return QStringLiteral("AnimeImage [%1].src = \"%2\";").arg(i).arg(file);
}

QString clockReply()
{
    return QStringLiteral("Clock();//ここは変更する必要はありません。");
}

} // namespace ActionStatements
