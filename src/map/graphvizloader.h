#pragma once

#include <QString>

// Why Graphviz, which the map opens at its first layout, could not be
// opened; empty when it was, or has not been asked for yet.
QString graphvizFailure();
