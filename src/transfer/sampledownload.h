#pragma once

#include <QString>

class Inet;

// The sample download of the main window: the text of its address box names
// a page when it starts exactly with "http://" (case and all); anything else
// (the box's hint, a file path, another scheme) fetches nothing.
namespace SampleDownload {

bool isAddress(const QString &text);

enum class Outcome { NotAnAddress, Fetched, Failed };

// The longest line a fetched page may hold: the editor lays a line out
// whole, and one of megabytes (a page without line breaks) would hold it
// for minutes. A real mascot page's longest line is a few kilobytes.
constexpr qsizetype LongestLine = 1024 * 1024;

// Fetches the page into `page` (left as it was unless fetched); on failure
// `error` says why.
Outcome fetch(Inet &inet, const QString &text, QString &page, QString *error = nullptr);

} // namespace SampleDownload
