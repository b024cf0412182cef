#include "commands.h"

int runImport(const QStringList &)
{
    return fail(QStringLiteral("import: not available yet"));
}
