#pragma once

#include "map/scenariomap.h"

#include <QColor>

class QPalette;

// The scenario map's colours, taken from the palette of the window that
// shows it: a dark theme gets light text and arrows on its dark base, and
// the colours of the findings are shifted until they stand out from the
// background as much as text must (4.5 : 1; lines and fills 3 : 1).
struct MapColours
{
    QColor background;     // behind the map and the labels
    QColor text;           // in the boxes
    QColor label;          // the questions on the arrows
    QColor arrow;
    QColor fill;           // a box
    QColor line;           // its border
    QColor unreachableFill;
    QColor unreachableLine;
    QColor broken;         // broken arrows, their labels, boxes of empty scenarios
    QColor hidden;

    static MapColours from(const QPalette &palette);
    // The colour a finding's legend line shows.
    QColor of(ScenarioMap::Mark mark) const;

    // WCAG's contrast ratio of two colours, 1 to 21.
    static qreal contrast(const QColor &a, const QColor &b);
};
