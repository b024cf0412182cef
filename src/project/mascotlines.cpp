/*
 * Pulls a list line's slot number out of its first bracket pair.
 */
#include "mascotlines.h"

#include "numberconv.h"

namespace MascotLines {

bool indexInBrackets(QStringView line, int &index)
{
    const qsizetype open = line.indexOf(u'[');
    const qsizetype close = line.indexOf(u']');
    // A missing "]" is -1, below any found "[", so one test covers it.
    if (open < 0 || close < open)
        return false;
    qint16 value = 0;
    if (!toInt16(line.sliced(open + 1, close - open - 1), value))
        return false;
    index = value;
    return true;
}

} // namespace MascotLines
