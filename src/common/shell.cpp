#include "shell.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace {
bool isWebAddress(const QString &target)
{
    const QUrl url(target);
    return url.isValid() && url.scheme().size() > 1 && !url.isLocalFile();
}

// A program file, which "open" runs as it would on the original platform;
// xdg-open would hand it to a viewer. A file merely marked executable (as
// every file on some mounted disks is) is still opened by its type.
bool isProgram(const QFileInfo &info)
{
    if (!info.isFile() || !info.isExecutable())
        return false;
    QFile file(info.absoluteFilePath());
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray start = file.read(4);
    return start == "\x7f" "ELF" || start.startsWith("#!");
}
}

int XdgShell::open(const QString &target, const QString &workingFolder)
{
    QString resolved = target;
    if (!isWebAddress(target)) {
        const QFileInfo info(QDir(workingFolder), target);
        if (!info.dir().exists())
            return 3;
        if (!info.exists())
            return 2;
        if (!info.isReadable())
            return 5;
        resolved = info.absoluteFilePath();
        if (isProgram(info))
            return QProcess::startDetached(resolved, {}, workingFolder) ? 42 : 11;
    }
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty())
        return 31;
    // The target is handed over as one argument: it never reaches a shell.
    if (!QProcess::startDetached(opener, {resolved}, workingFolder))
        return 31;
    return 42;
}

QString shellErrorMessage(int code)
{
    switch (code) {
    case 0: return QStringLiteral("メモリまたはリソースが足りません。");
    case 2: return QStringLiteral("ファイルが見つかりません。");
    case 3: return QStringLiteral("パスが見つかりません。");
    case 5: return QStringLiteral("アクセスは拒否されました。");
    case 11: return QStringLiteral("不正な形式の実行ファイルです。");
    case 27: return QStringLiteral("関連付けが不完全です。");
    case 31: return QStringLiteral("関連付けが指定されていません。");
    default: return QStringLiteral("ファイルを開けません。");
    }
}
