#include "commands.h"

int runExport(const QStringList &)
{
    return fail(QStringLiteral("export: not available yet"));
}
