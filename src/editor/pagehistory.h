#pragma once

#include <QString>

#include <array>

// The six page files generated last, newest first; lost when the editor ends.
class PageHistory
{
public:
    static constexpr int Size = 6;

    // Records a page as entry 0. With deleteDropped, the file of the entry
    // that falls off the end is deleted (its mascot file stays).
    void PushHistory(const QString &pagePath, bool deleteDropped);

    const QString &at(int i) const { return m_entries[i]; }

private:
    std::array<QString, Size> m_entries;
};
