/*
 * Runs a Publisher's plan and send on a worker thread while a local event loop keeps the caller's
 * window alive. The worker stores progress in two atomics; a 100 ms timer on the caller's thread
 * reads them into progress. ok, reason and result are read only after the thread has ended.
 */
#include "backgroundpublish.h"

#include "publisher.h"

#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <atomic>

bool BackgroundPublish::run(const RemoteUrl &site, const RemoteLogin &login, const QString &localFolder,
                            const QString &page, const QStringList &names,
                            const std::function<void(qint64 done, qint64 total)> &progress, Outcome &outcome,
                            QString *error)
{
    std::atomic<qint64> done {0};
    std::atomic<qint64> total {0};
    bool ok = false;
    QString reason;
    Outcome result;
    std::unique_ptr<QThread> worker(QThread::create([&] {
        RemoteSite remote(site, login);
        Publisher publisher(remote, localFolder, page, names);
        QList<Publisher::File> toSend;
        ok = publisher.plan(toSend, &reason)
             && publisher.send(
                 toSend,
                 [&](const QString &, qint64 now, qint64 all) {
                     done = now;
                     total = all;
                 },
                 &reason);
        result.sent = ok ? int(toSend.size()) : 0;
        for (const Publisher::File &file : std::as_const(toSend))
            result.bytes += ok ? file.size : 0;
    }));
    QEventLoop loop;
    QTimer tick;
    tick.setInterval(100);
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
        if (progress)
            progress(done, total);
    });
    // finished reaches the loop as a queued call, so a thread that ends before exec() still ends
    // it.
    QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);
    worker->start();
    tick.start();
    loop.exec();
    // Nothing the worker captured is read or destroyed before it has fully returned.
    worker->wait();
    outcome = result;
    if (!ok && error)
        *error = reason;
    return ok;
}
