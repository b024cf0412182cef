#pragma once

#include <QObject>
#include <QString>

#include <array>

class GenerationRun;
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

// Rebuilds the run's required file list from the project and the source
// text as it stands: writes the text to "temp.htm" in the work folder for
// the file size, totals the download and signals rebuilt().
void collectRequiredFiles(GenerationRun &run);

// Writes the source text to the page file (base name + ".htm" in the work
// folder) and returns its size plus the sizes of the other listed files.
int totalDownloadKB(GenerationRun &run);

// The file's size in kilobytes of 1000 bytes, rounded down; 0 when it
// cannot be read.
int fileSizeKB(const QString &path);

// Number of the last opening greeting: -1 with none, 29 with thirty.
int lastGreetingIndex(const MascotProject &project);
