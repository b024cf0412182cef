#pragma once

#include "remotesite.h"

#include <QString>
#include <QStringList>

#include <functional>

// Publishing from a window: a Publisher's work runs on a thread of its own
// while the caller's events keep running, so the window stays alive; the
// progress comes back on the caller's thread.
namespace BackgroundPublish {

struct Outcome
{
    int sent = 0;    // files sent; 0 when the server held them all already
    qint64 bytes = 0;
};

// Sends `names` of `localFolder` (the page `page` among them) to the
// folder `site`, only those that changed. False, with the reason, on any
// failure; the page on the server is then the one that was there.
[[nodiscard]] bool run(const RemoteUrl &site, const RemoteLogin &login, const QString &localFolder, const QString &page,
                       const QStringList &names, const std::function<void(qint64 done, qint64 total)> &progress,
                       Outcome &outcome, QString *error);

} // namespace BackgroundPublish
