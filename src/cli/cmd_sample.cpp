#include "commands.h"

int runSample(const QStringList &)
{
    return fail(QStringLiteral("sample: not available yet"));
}
