#pragma once

#include <algorithm>
#include <vector>

// The middle of the runs: a figure that a few runs slowed by other work on
// a shared machine do not move.
inline double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}
