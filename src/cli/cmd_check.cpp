#include "commands.h"

int runCheck(const QStringList &)
{
    return fail(QStringLiteral("check: not available yet"));
}
