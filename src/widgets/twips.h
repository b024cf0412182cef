#pragma once

#include <QRect>

class QWidget;

// Window places and sizes are given in twips (1/1440 inch), converted at the
// primary screen's logical DPI.
namespace Twips {

int toPixelsX(int twips);
int toPixelsY(int twips);
int fromPixelsX(int pixels);
int fromPixelsY(int pixels);

QRect toPixels(const QRect &twips);
QRect fromPixels(const QRect &pixels);

// A top-level window's place (its outer corner, as the window manager puts
// it) and its own size, in twips.
QRect windowRect(const QWidget *window);
void setWindowRect(QWidget *window, const QRect &twips);

// The whole screen, in twips.
QSize screenSize();

} // namespace Twips
