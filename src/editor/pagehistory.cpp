/*
 * Keeps the newest page paths in a fixed array, newest at index 0.
 */
#include "pagehistory.h"

#include <QFile>

void PageHistory::PushHistory(const QString &pagePath, bool deleteDropped)
{
    // Only a non-empty last slot names a file to delete.
    if (deleteDropped && !m_entries[Size - 1].isEmpty())
        QFile::remove(m_entries[Size - 1]);
    for (int i = Size - 1; i > 0; --i)
        m_entries[i] = m_entries[i - 1];
    m_entries[0] = pagePath;
}
