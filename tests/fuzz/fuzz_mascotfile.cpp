// Any bytes as a mascot file: the reader must survive them, and what it
// made of them must come back whole after one save and reload, with nothing
// left for the save to report.

#include "project/cp932.h"
#include "project/mascotfile.h"
#include "project/mascotproject.h"
#include "project/textlines.h"

#include <cstdint>
#include <cstdlib>

namespace {

QStringList throughTheCodePage(const QStringList &lines)
{
    return TextLines::split(Cp932::decode(Cp932::encode(lines.join(QLatin1String("\r\n")))));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    MascotProject project;
    MascotFileReader().readLines(project, TextLines::split(Cp932::decode(
                                              QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)))));

    MascotProject once;
    MascotFileReader().readLines(once, throughTheCodePage(mascotFileLines(project)));
    if (!valuesNotKept(once).isEmpty())
        std::abort();
    MascotProject twice;
    const QStringList second = mascotFileLines(once);
    MascotFileReader().readLines(twice, throughTheCodePage(second));
    if (mascotFileLines(twice) != second)
        std::abort();
    return 0;
}
