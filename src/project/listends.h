#pragma once

#include "mascotproject.h"

#include <algorithm>

// Every list of the project runs from slot 0 up to, not including, its first
// empty slot; a filled slot after a gap is never saved, shown or generated.
// Each function returns how many slots are in use, looking at no more than
// `limit` slots.
namespace ListEnds {

// Limits of the two users of the lists.
constexpr int FileRows = 30;          // list slots the mascot file writes
constexpr int FileScenarios = 101;    // scenarios 0 to 100
constexpr int FileEntries = 31;       // entries 0 to 30
constexpr int PageScenarios = 121;    // scenarios 0 to 120
constexpr int PageEntries = 30;       // entries 0 to 29
constexpr int PageTitles = 11;        // the startup window shows lines 0 to 10
constexpr int PageWaitingMenu = 32;   // the page emits slots 0 to 31 as they are, empty or not

template <typename Array, typename IsEmpty>
int countUntilEmpty(const Array &slots, int limit, IsEmpty isEmpty)
{
    const int end = std::min<int>(limit, int(slots.size()));
    for (int i = 0; i < end; ++i) {
        if (isEmpty(slots[i]))
            return i;
    }
    return end;
}

// Images as the windows and the mascot file see them: ended by an empty name.
inline int imagesByName(const MascotProject &p, int limit = FileRows)
{
    return countUntilEmpty(p.mascotImage, limit, [](const GazouEntry &e) { return e.gazouName.isEmpty(); });
}

// Images as the page sees them: ended by an empty file.
inline int imagesByFile(const MascotProject &p, int limit = FileRows)
{
    return countUntilEmpty(p.mascotImage, limit, [](const GazouEntry &e) { return e.gazouSyozai.isEmpty(); });
}

// Startup window lines and waiting-menu lines.
template <typename Array>
int textLines(const Array &lines, int limit = FileRows)
{
    return countUntilEmpty(lines, limit, [](const QString &s) { return s.isEmpty(); });
}

inline int greetings(const MascotProject &p, int limit = FileRows)
{
    return countUntilEmpty(p.mascotAisatu, limit, [](const AisatuEntry &e) { return e.aisatu.isEmpty(); });
}

inline int entries(const Sinario &s, int limit)
{
    return countUntilEmpty(s, limit, [](const SinarioEntry &e) { return e.toi.isEmpty(); });
}

// Scenarios end at the first one whose entry 0 has no question.
inline int scenarios(const MascotProject &p, int limit)
{
    return countUntilEmpty(p.mascotDictionary, limit, [](const Sinario &s) { return s[0].toi.isEmpty(); });
}

} // namespace ListEnds
