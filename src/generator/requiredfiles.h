#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

class PageBuilder;
class MascotProject;

// The files a visitor's browser downloads for the page: slot 0 the page,
// then the startup picture, background, BGM and expression pictures, with
// sizes in kilobytes of 1000 bytes. Rebuilt by every generation run; the
// upload window shows it by listening to rebuilt().
class RequiredFileList : public QObject
{
    Q_OBJECT

public:
    static constexpr int Slots = 51;

    std::array<QString, Slots> names;
    // Kilobytes, rounded down. Kept as int: a large BGM must not wrap the total.
    std::array<int, Slots> sizes {};
    // How many slots the last rebuild filled (the page included).
    int count = 0;
    // Number of the last expression picture in the list, -1 with none.
    qint16 lastImageIndex = -1;
    // The total of the last rebuild (totalDownloadKB at that moment).
    int totalKB = 0;
    // "FileSize:12KB" and "Total:345KB" as the upload window shows them.
    QString fileSizeText;
    QString totalText;

Q_SIGNALS:
    void rebuilt();
};

// The pictures and sounds the page needs besides itself, in list order: the
// startup picture, background and BGM when set, then the files of the
// preloaded expression pictures.
QStringList requiredFileNames(const MascotProject &project);

// Rebuilds the builder's required file list from the project and the
// source text as it stands: the page measured as its file would hold it
// (or `pageBytes` when its file was just written), the other files where
// the builder looks for them; signals rebuilt().
void collectRequiredFiles(PageBuilder &run, std::optional<qint64> pageBytes = std::nullopt);

// The source text's size as a page file plus the sizes of the other listed
// files.
int totalDownloadKB(PageBuilder &run);

// The file's size in kilobytes of 1000 bytes, rounded down; 0 when it
// cannot be read.
int fileSizeKB(const QString &path);

// Number of the last opening greeting: -1 with none, 29 with thirty.
int lastGreetingIndex(const MascotProject &project);
