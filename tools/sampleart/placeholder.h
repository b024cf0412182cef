#pragma once

#include <QImage>

// The picture a blank mascot starts with: a plain grey outline of a head
// and shoulders on white, 250 x 300 like the mascot's pictures, so that the
// page shows where the author's own picture goes.
QImage drawPlaceholder();
