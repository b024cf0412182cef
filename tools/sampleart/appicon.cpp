/*
 * Builds one app icon from a single fixed list of shapes in a 256-unit square, either as SVG text
 * or as a painted QImage of any size. Both functions walk the same table in the same order, so
 * each later shape covers earlier ones and an edit to the table changes both outputs alike.
 */
#include "appicon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace {

// Every shape in a 256-unit square, drawn in order.
struct Shape
{
    enum Kind { RoundedSquare, Ellipse, Triangle } kind;
    // For RoundedSquare and Ellipse, x1,y1 is the top-left corner and x2,y2 the width and height,
    // with x3,y3 left at zero.
    double x1, y1, x2, y2, x3, y3;  // box (x, y, w, h) or triangle corners
    const char *fill;
};

// Order is paint order: the face ellipse comes after the ears so it covers their lower ends, and
// the eye highlights come after the eyes.
const Shape shapes[] = {
    {Shape::RoundedSquare, 8, 8, 240, 240, 0, 0, "#6495ed"},
    // Speech balloon behind the head, upper right.
    {Shape::Ellipse, 138, 22, 100, 62, 0, 0, "#ffffff"},
    {Shape::Triangle, 160, 70, 184, 70, 150, 100, "#ffffff"},
    {Shape::Ellipse, 160, 46, 12, 12, 0, 0, "#6495ed"},
    {Shape::Ellipse, 182, 46, 12, 12, 0, 0, "#6495ed"},
    {Shape::Ellipse, 204, 46, 12, 12, 0, 0, "#6495ed"},
    // Ears, then the face over them.
    {Shape::Triangle, 44, 120, 68, 48, 112, 96, "#7a4a2e"},
    {Shape::Triangle, 180, 120, 156, 48, 112, 96, "#7a4a2e"},
    {Shape::Triangle, 58, 108, 70, 68, 96, 96, "#f4b6c2"},
    {Shape::Triangle, 166, 108, 154, 68, 128, 96, "#f4b6c2"},
    {Shape::Ellipse, 40, 76, 144, 150, 0, 0, "#ffe2cc"},
    // Hair over the forehead.
    {Shape::Triangle, 40, 130, 112, 70, 184, 130, "#7a4a2e"},
    // Eyes and cheeks.
    {Shape::Ellipse, 74, 136, 22, 28, 0, 0, "#4b2a7b"},
    {Shape::Ellipse, 128, 136, 22, 28, 0, 0, "#4b2a7b"},
    {Shape::Ellipse, 80, 140, 8, 8, 0, 0, "#ffffff"},
    {Shape::Ellipse, 134, 140, 8, 8, 0, 0, "#ffffff"},
    {Shape::Ellipse, 60, 168, 22, 12, 0, 0, "#f7a8b8"},
    {Shape::Ellipse, 142, 168, 22, 12, 0, 0, "#f7a8b8"},
    {Shape::Triangle, 102, 186, 122, 186, 112, 196, "#c0504d"},
};

} // namespace

QByteArray appIconSvg()
{
    QByteArray svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 256 256\">\n";
    for (const Shape &s : shapes) {
        switch (s.kind) {
        case Shape::RoundedSquare:
            // The corner radius of 40 must match the 40, 40 passed to drawRoundedRect in appIcon,
            // or the two outputs differ.
            svg += QStringLiteral("  <rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" rx=\"40\" fill=\"%5\"/>\n")
                       .arg(s.x1).arg(s.y1).arg(s.x2).arg(s.y2).arg(QLatin1String(s.fill)).toUtf8();
            break;
        case Shape::Ellipse:
            // SVG ellipses take a centre and radii, so the box is turned into them: the eye box
            // 74, 136, 22, 28 gives cx 85, cy 150, rx 11, ry 14.
            svg += QStringLiteral("  <ellipse cx=\"%1\" cy=\"%2\" rx=\"%3\" ry=\"%4\" fill=\"%5\"/>\n")
                       .arg(s.x1 + s.x2 / 2).arg(s.y1 + s.y2 / 2).arg(s.x2 / 2).arg(s.y2 / 2)
                       .arg(QLatin1String(s.fill)).toUtf8();
            break;
        case Shape::Triangle:
            svg += QStringLiteral("  <polygon points=\"%1,%2 %3,%4 %5,%6\" fill=\"%7\"/>\n")
                       .arg(s.x1).arg(s.y1).arg(s.x2).arg(s.y2).arg(s.x3).arg(s.y3).arg(QLatin1String(s.fill))
                       .toUtf8();
            break;
        }
    }
    return svg + "</svg>\n";
}

QImage appIcon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // Starting transparent keeps the corners outside the rounded square clear.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Maps the 256 units onto size pixels: size 64 scales by 0.25, so the 240-unit square becomes
    // 60 pixels.
    p.scale(size / 256.0, size / 256.0);
    // No pen, so shapes have no outline, as in the SVG, which sets no stroke.
    p.setPen(Qt::NoPen);
    for (const Shape &s : shapes) {
        p.setBrush(QColor(QLatin1String(s.fill)));
        switch (s.kind) {
        case Shape::RoundedSquare:
            p.drawRoundedRect(QRectF(s.x1, s.y1, s.x2, s.y2), 40, 40);
            break;
        case Shape::Ellipse:
            p.drawEllipse(QRectF(s.x1, s.y1, s.x2, s.y2));
            break;
        case Shape::Triangle:
            p.drawPolygon(QPolygonF({QPointF(s.x1, s.y1), QPointF(s.x2, s.y2), QPointF(s.x3, s.y3)}));
            break;
        }
    }
    return image;
}
