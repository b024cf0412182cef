#pragma once

#include <QDate>
#include <QString>

// "更新日：2004年12月20日": four-digit year, month and day without leading
// zeros. The page's update line and the sample's waiting menu both show it.
inline QString updateStamp(QDate date)
{
    return QStringLiteral("更新日：%1年%2月%3日")
        .arg(date.year(), 4, 10, QLatin1Char('0'))
        .arg(date.month())
        .arg(date.day());
}
