// One FTP transfer through the transfer component, as its own process: the
// counterpart of one curl command line in bench_transfer, so that the two
// are compared as whole processes (start, libraries, transfer, exit).
//
//   transferonce URL COMMAND      e.g. "PUT local.bin remote.bin"
#include "transfer/inet.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: transferonce URL COMMAND\n");
        return 2;
    }
    Inet inet;
    QString error;
    if (!inet.Execute(args[1], args[2], &error)) {
        std::fprintf(stderr, "transferonce: %s\n", qPrintable(error));
        return 1;
    }
    // The request runs on this thread's events and ends inside one of them.
    while (inet.StillExecuting())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (!inet.lastError().isEmpty()) {
        std::fprintf(stderr, "transferonce: %s\n", qPrintable(inet.lastError()));
        return 1;
    }
    return 0;
}
