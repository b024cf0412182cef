#include "requiredfiles.h"

#include "generationhost.h"
#include "generationrun.h"

#include "project/listends.h"
#include "project/mascotproject.h"
#include "project/textlines.h"

#include <QFileInfo>

#include <algorithm>
#include <limits>

namespace {

// The page (its text already encoded) written to the page file, plus every
// other listed file.
int totalWithPage(GenerationRun &run, const QByteArray &pageBytes)
{
    RequiredFileList &list = run.requiredFiles();
    const QString page = run.workPath(run.baseName() + QStringLiteral(".htm"));
    list.sizes[0] = TextLines::writeBytes(page, pageBytes) ? fileSizeKB(page) : 0;
    // Every listed file counts, also when the startup files push the last
    // pictures past slot 29.
    int total = list.sizes[0];
    for (int i = 1; i < RequiredFileList::Slots && !list.names[i].isEmpty(); ++i) {
        list.sizes[i] = fileSizeKB(run.workPath(list.names[i]));
        total += list.sizes[i];
    }
    return total;
}

} // namespace

void collectRequiredFiles(GenerationRun &run)
{
    const QString source = run.host().sourceText();
    const MascotProject &p = run.project();
    RequiredFileList &list = run.requiredFiles();

    list.names.fill(QString());
    list.sizes.fill(0);
    int next = 0;
    list.names[next++] = run.baseName() + QStringLiteral(".htm");
    for (const QString *file : {&p.mascotKidouGamen, &p.mascotHaikeiGamen, &p.mascotBgm}) {
        if (!file->isEmpty())
            list.names[next++] = *file;
    }
    const int images = ListEnds::imagesByFile(p);
    for (int i = 0; i < images; ++i)
        list.names[next + i] = p.mascotImage[i].gazouSyozai;
    list.lastImageIndex = qint16(images - 1);
    list.count = next + images;

    // "temp.htm" and the page file hold the same text: encode it once.
    const QByteArray bytes = TextLines::textBytes(source);
    list.fileSizeText = list.names[0];
    const QString temp = run.workPath(QStringLiteral("temp.htm"));
    if (TextLines::writeBytes(temp, bytes))
        list.fileSizeText = QStringLiteral("FileSize:%1KB").arg(fileSizeKB(temp));
    list.totalKB = totalWithPage(run, bytes);
    list.totalText = QStringLiteral("Total:%1KB").arg(list.totalKB);
    Q_EMIT list.rebuilt();
}

int totalDownloadKB(GenerationRun &run)
{
    return totalWithPage(run, TextLines::textBytes(run.host().sourceText()));
}

int fileSizeKB(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile() || !info.isReadable())
        return 0;
    return int(std::min<qint64>(info.size() / 1000, std::numeric_limits<int>::max()));
}

int lastGreetingIndex(const MascotProject &project)
{
    return ListEnds::greetings(project) - 1;
}
