#include "commands.h"

int runGenerate(const QStringList &)
{
    return fail(QStringLiteral("generate: not available yet"));
}
