#include "numberconv.h"

#include <QRegularExpression>
#include <QString>
#include <cfenv>
#include <cmath>

bool toInt16(QStringView text, qint16 &target)
{
    static const QRegularExpression number(QStringLiteral(R"(^\s*[+-]?(\d+\.?\d*|\.\d+)\s*$)"));
    if (!number.match(text).hasMatch())
        return false;
    bool ok = false;
    const double value = text.trimmed().toString().toDouble(&ok);
    if (!ok)
        return false;
    // nearbyint rounds halves to even in the default rounding mode.
    const double rounded = std::nearbyint(value);
    if (rounded < -32768.0 || rounded > 32767.0)
        return false;
    target = qint16(rounded);
    return true;
}

std::optional<int> wholeNumber(QStringView text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}
