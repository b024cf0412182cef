#pragma once

#include <QStringList>

// The entries of the main window's search list: the comment headings the
// generator writes above the sections of the page, in page order, then
// three HTML markers.
const QStringList &searchListEntries();
