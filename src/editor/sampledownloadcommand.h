#pragma once

#include <QString>

class EditorServices;
class Inet;

// "ダウンロード" of the main window: fetches the page named by the address
// box's text (only an "http://" address) while the status line shows the
// transfer's states. True when `page` was replaced by the fetched page; a
// failed fetch leaves it and says why on the status line.
bool downloadSample(Inet &inet, EditorServices &services, const QString &address, QString &page);
