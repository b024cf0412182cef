#pragma once

#include <QStringList>

#include <functional>

// One build of a watched command: returns its exit code, the number of
// check findings and the files it was made from.
using WatchedBuild = std::function<int(int &findings, QStringList &inputs)>;

// Builds now and again whenever one of the build's input files changes
// (changes within 200 ms make one build; a file replaced by rename is
// followed), printing one line per build, until Ctrl+C. A build that fails
// (a mascot file caught half-written) is reported and leaves the last good
// page in place. Returns 0 after Ctrl+C.
int watchGenerate(const WatchedBuild &build);
