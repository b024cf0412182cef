#pragma once

#include <QImage>

// The sample mascot: a girl with cat ears, drawn as a 250 x 300 bust.
enum class Expression { Calm, Laughing, Sulky, Dazed };

QImage drawMascot(Expression expression);

// A pastel tile for the page background; it repeats without seams.
QImage drawBackgroundTile();
