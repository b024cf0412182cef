#include "requiredfiles.h"

#include "pagesink.h"
#include "pagebuilder.h"

#include "project/listends.h"
#include "project/mascotproject.h"

#include <QFileInfo>

#include <algorithm>
#include <limits>

namespace {

// Kilobytes of 1000 bytes, rounded down, as the list shows every size.
int kilobytes(qint64 bytes)
{
    return int(std::min<qint64>(bytes / 1000, std::numeric_limits<int>::max()));
}

// The page (its text as the page file would hold it) plus every other
// listed file, measured where the builder looks for them.
int totalWithPage(PageBuilder &run, qint64 pageBytes)
{
    RequiredFileList &list = run.requiredFiles();
    list.sizes[0] = kilobytes(pageBytes);
    // Every listed file counts, also when the startup files push the last
    // pictures past slot 29.
    int total = list.sizes[0];
    for (int i = 1; i < RequiredFileList::Slots && !list.names[i].isEmpty(); ++i) {
        list.sizes[i] = fileSizeKB(run.filePath(list.names[i]));
        total += list.sizes[i];
    }
    return total;
}

} // namespace

QStringList requiredFileNames(const MascotProject &p)
{
    QStringList names;
    for (const QString *file : {&p.mascotKidouGamen, &p.mascotHaikeiGamen, &p.mascotBgm}) {
        if (!file->isEmpty())
            names.append(*file);
    }
    const int images = ListEnds::imagesByFile(p);
    for (int i = 0; i < images; ++i)
        names.append(p.mascotImage[i].gazouSyozai);
    return names;
}

void collectRequiredFiles(PageBuilder &run, std::optional<qint64> measured)
{
    const MascotProject &p = run.project();
    RequiredFileList &list = run.requiredFiles();

    list.names.fill(QString());
    list.sizes.fill(0);
    int next = 0;
    list.names[next++] = run.baseName() + QStringLiteral(".htm");
    for (const QString &name : requiredFileNames(p))
        list.names[next++] = name;
    const int images = ListEnds::imagesByFile(p);
    list.lastImageIndex = qint16(images - 1);
    list.count = next;

    // The page is measured as the page file would hold it, without writing
    // it: a build never leaves working files behind.
    const qint64 pageBytes = measured ? *measured : run.sink().pageFileSize();
    list.fileSizeText = QStringLiteral("FileSize:%1KB").arg(kilobytes(pageBytes));
    list.totalKB = totalWithPage(run, pageBytes);
    list.totalText = QStringLiteral("Total:%1KB").arg(list.totalKB);
    Q_EMIT list.rebuilt();
}

int totalDownloadKB(PageBuilder &run)
{
    return totalWithPage(run, run.sink().pageFileSize());
}

int fileSizeKB(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile() || !info.isReadable())
        return 0;
    return kilobytes(info.size());
}

int lastGreetingIndex(const MascotProject &project)
{
    return ListEnds::greetings(project) - 1;
}
