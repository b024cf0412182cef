#pragma once

#include <QString>

class frm_FTP;

// A picture of the update window as it opens, written as frm_FTP.png into
// the folder. Taken before Timer1's first tick, so nothing is downloaded.
void takeUpdaterScreenshot(frm_FTP &window, const QString &folder);
