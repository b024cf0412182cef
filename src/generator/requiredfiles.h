#pragma once

#include <QObject>
#include <QString>

#include <array>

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
    std::array<qint16, Slots> sizes {};
    // How many slots the last rebuild filled (the page included).
    int count = 0;
    // Number of the last expression picture in the list, -1 with none.
    qint16 lastImageIndex = -1;
    // "FileSize:12KB" and "Total:345KB" as the upload window shows them.
    QString fileSizeText;
    QString totalText;

Q_SIGNALS:
    void rebuilt();
};
