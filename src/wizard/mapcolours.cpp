/*
 * Builds the scenario map's colours from a palette. Each colour comes from the palette or a fixed
 * hue and, where it falls short of a contrast target against what it is drawn on, is mixed step by
 * step towards black or white until it passes. contrast computes the ratio from relative
 * luminance, readable and tint search with it, and from() orders its calls so each colour is
 * checked against the colour it will sit on.
 */
#include "mapcolours.h"

#include <QPalette>

#include <cmath>

namespace {

constexpr qreal TextContrast = 4.5;
constexpr qreal LineContrast = 3.0;

QColor mixed(const QColor &a, const QColor &b, qreal share)
{
    // Linear mixing per channel: share 0 gives a, 1 gives b, 0.35 moves 35% of the way. The result
    // is always opaque.
    auto mix = [share](qreal x, qreal y) { return x + (y - x) * share; };
    return QColor::fromRgbF(float(mix(a.redF(), b.redF())), float(mix(a.greenF(), b.greenF())), float(mix(a.blueF(), b.blueF())));
}

// `colour`, or the nearest mix of it towards black or white (whichever
// stands out more from `background`) that reaches `ratio`.
QColor readable(const QColor &colour, const QColor &background, qreal ratio)
{
    const QColor away = MapColours::contrast(Qt::black, background) > MapColours::contrast(Qt::white, background)
        ? QColor(Qt::black) : QColor(Qt::white);
    // There are 21 tries in steps of 5%: step 0 is the colour itself and step 20 is pure black or
    // white, which is also what a colour that never passes gets.
    for (int step = 0; step <= 20; ++step) {
        const QColor c = mixed(colour, away, step / 20.0);
        if (MapColours::contrast(c, background) >= ratio)
            return c;
    }
    return away;
}

// A fill of `hue` faint enough that `text` keeps its contrast on it.
QColor tint(const QColor &base, const QColor &hue, qreal share, const QColor &text)
{
    // From a share of 0.14 the loop tries 0.14, 0.11, 0.08, 0.05 and 0.02, growing fainter until
    // the text reaches 4.5 : 1. If none of them passes, the bare background is used.
    for (qreal s = share; s > 0.01; s -= 0.03) {
        const QColor c = mixed(base, hue, s);
        if (MapColours::contrast(text, c) >= TextContrast)
            return c;
    }
    return base;
}

} // namespace

qreal MapColours::contrast(const QColor &a, const QColor &b)
{
    auto luminance = [](const QColor &c) {
        auto channel = [](qreal v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const qreal la = luminance(a), lb = luminance(b);
    // The order of the two colours does not matter: black and white give (1 + 0.05) / (0 + 0.05) =
    // 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

MapColours MapColours::from(const QPalette &palette)
{
    MapColours c;
    c.background = palette.color(QPalette::Active, QPalette::Base);
    c.text = readable(palette.color(QPalette::Active, QPalette::Text), c.background, TextContrast);
    c.label = c.text;
    c.arrow = readable(mixed(c.text, c.background, 0.35), c.background, LineContrast);
    c.fill = tint(c.background, palette.color(QPalette::Active, QPalette::Highlight), 0.14, c.text);
    // The border is computed after the fill because it is checked against the fill, not the
    // background. The unreachable pair is ordered the same way.
    c.line = readable(palette.color(QPalette::Active, QPalette::Highlight), c.fill, LineContrast);
    // The findings keep their hues (orange, red, purple) in any theme.
    c.unreachableFill = tint(c.background, QColor(0xff, 0x98, 0x00), 0.3, c.text);
    c.unreachableLine = readable(QColor(0xe0, 0x78, 0x00), c.unreachableFill, LineContrast);
    c.broken = readable(QColor(ScenarioMap::BrokenColour), c.background, TextContrast);
    c.hidden = readable(QColor(ScenarioMap::HiddenColour), c.background, LineContrast);
    return c;
}

QColor MapColours::of(ScenarioMap::Mark mark) const
{
    switch (mark) {
    case ScenarioMap::Mark::Unreachable:
        return unreachableLine;
    case ScenarioMap::Mark::Broken:
        return broken;
    case ScenarioMap::Mark::Hidden:
        return hidden;
    }
    return text;
}
