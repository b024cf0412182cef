/*
 * Converts between twips (1440 per inch) and pixels at the primary screen's logical DPI, using 96
 * DPI when there is no screen. Rectangles convert one field at a time: x and width use the
 * horizontal DPI, y and height the vertical one. The window helpers read and set a top-level
 * window's position and size through these conversions.
 */
#include "twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace Twips {

namespace {

constexpr double PerInch = 1440.0;

double dpiX()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInchX() : 96.0;
}

double dpiY()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInchY() : 96.0;
}

} // namespace

// Worked example at 96 DPI: 10 twips give qRound(0.67) = 1 pixel, and 1 pixel gives qRound(15.0) =
// 15 twips, so a value converted there and back can drift by a few twips.
int toPixelsX(int twips) { return qRound(twips * dpiX() / PerInch); }
int toPixelsY(int twips) { return qRound(twips * dpiY() / PerInch); }
int fromPixelsX(int pixels) { return qRound(pixels * PerInch / dpiX()); }
int fromPixelsY(int pixels) { return qRound(pixels * PerInch / dpiY()); }

QRect toPixels(const QRect &twips)
{
    return QRect(toPixelsX(twips.x()), toPixelsY(twips.y()), toPixelsX(twips.width()), toPixelsY(twips.height()));
}

QRect fromPixels(const QRect &pixels)
{
    return QRect(fromPixelsX(pixels.x()), fromPixelsY(pixels.y()), fromPixelsX(pixels.width()),
                 fromPixelsY(pixels.height()));
}

QRect windowRect(const QWidget *window)
{
    return fromPixels(QRect(window->pos(), window->size()));
}

void setWindowRect(QWidget *window, const QRect &twips)
{
    const QRect pixels = toPixels(twips);
    window->move(pixels.topLeft());
    window->resize(pixels.size());
}

QSize screenSize()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return QSize();
    return QSize(fromPixelsX(screen->geometry().width()), fromPixelsY(screen->geometry().height()));
}

} // namespace Twips
