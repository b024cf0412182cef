#pragma once

// Why Graphviz could not be opened (graphvizloader.cpp), for the user; null
// once it is open. Opens it on the first call.
const char *graphvizFailure();
