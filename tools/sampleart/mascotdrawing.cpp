/*
 * Paints the sample mascot as a 250 x 300 picture and a seamless background tile, both with
 * QPainter on RGB32 images. drawMascot layers the helpers back to front on one painter:
 * background, back hair, ears, body and face, then the expression's blush, eyes, brows and mouth,
 * then the bangs and any extra marks. Each layer covers the ones before it, so reordering the
 * calls changes what shows. Mirrored parts loop over side -1 and 1 about CenterX.
 */
#include "mascotdrawing.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

namespace {

const QColor Skin(255, 232, 216);
const QColor SkinShade(246, 205, 186);
const QColor Hair(150, 92, 62);
const QColor HairDark(112, 64, 42);
const QColor HairLight(196, 134, 96);
const QColor Iris(112, 70, 150);
const QColor IrisDark(62, 34, 92);
const QColor Line(70, 40, 36);
const QColor Dress(122, 184, 232);
const QColor Ribbon(232, 72, 96);
const QColor Blush(255, 140, 150, 110);

// CenterX is half the 250-pixel width and the axis every mirrored part uses; the eyes sit EyeDx
// either side of it, at x 95 and 155.
constexpr double CenterX = 125;
constexpr double EyeY = 158;
constexpr double EyeDx = 30;

void background(QPainter &p)
{
    QLinearGradient sky(0, 0, 0, 300);
    sky.setColorAt(0, QColor(226, 242, 255));
    sky.setColorAt(1, QColor(255, 236, 244));
    p.fillRect(QRectF(0, 0, 250, 300), sky);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 150));
    // Each sparkle is four quadratic curves whose control point is the centre, pulling the sides
    // inward into a four-pointed star with tips 7 px out.
    const QPointF sparkles[] = {{24, 40}, {220, 58}, {36, 200}, {214, 190}, {196, 24}, {60, 110}};
    for (const QPointF &c : sparkles) {
        QPainterPath star;
        star.moveTo(c + QPointF(0, -7));
        star.quadTo(c, c + QPointF(7, 0));
        star.quadTo(c, c + QPointF(0, 7));
        star.quadTo(c, c + QPointF(-7, 0));
        star.quadTo(c, c + QPointF(0, -7));
        p.drawPath(star);
    }
}

// Drawn straight after the background, so the face, body and bangs cover most of it and it shows
// only around and behind the head.
void backHair(QPainter &p)
{
    QPainterPath back;
    back.moveTo(46, 250);
    back.cubicTo(20, 170, 28, 70, 125, 58);
    back.cubicTo(222, 70, 230, 170, 204, 250);
    back.cubicTo(180, 262, 70, 262, 46, 250);
    p.setPen(QPen(HairDark, 2));
    p.setBrush(Hair);
    p.drawPath(back);
}

void catEars(QPainter &p)
{
    // With side -1 the ear's tip lands at x 47, and with side 1 at x 203; the pink triangle sits
    // inside the outer one.
    for (int side : {-1, 1}) {
        QPainterPath ear;
        ear.moveTo(CenterX + side * 30, 78);
        ear.lineTo(CenterX + side * 78, 30);
        ear.lineTo(CenterX + side * 82, 100);
        ear.closeSubpath();
        p.setPen(QPen(HairDark, 2));
        p.setBrush(Hair);
        p.drawPath(ear);
        QPainterPath inner;
        inner.moveTo(CenterX + side * 44, 80);
        inner.lineTo(CenterX + side * 74, 46);
        inner.lineTo(CenterX + side * 76, 92);
        inner.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 190, 200));
        p.drawPath(inner);
    }
}

void body(QPainter &p)
{
    // Neck and shoulders in a sailor dress.
    p.setPen(Qt::NoPen);
    p.setBrush(SkinShade);
    // The neck runs from y 205 to 239, so the chin drawn later hides its top and the dress from
    // 232 hides its bottom.
    p.drawRect(QRectF(110, 205, 30, 34));
    QPainterPath dress;
    dress.moveTo(40, 300);
    dress.cubicTo(44, 256, 76, 236, 112, 232);
    dress.lineTo(138, 232);
    dress.cubicTo(174, 236, 206, 256, 210, 300);
    dress.closeSubpath();
    p.setPen(QPen(QColor(70, 120, 170), 2));
    p.setBrush(Dress);
    p.drawPath(dress);
    QPainterPath collar;
    collar.moveTo(84, 240);
    collar.lineTo(125, 286);
    collar.lineTo(166, 240);
    collar.lineTo(150, 234);
    collar.lineTo(125, 262);
    collar.lineTo(100, 234);
    collar.closeSubpath();
    p.setPen(QPen(QColor(70, 120, 170), 1.5));
    p.setBrush(Qt::white);
    p.drawPath(collar);
    // The ribbon at the collar.
    p.setPen(QPen(QColor(170, 40, 60), 1.5));
    p.setBrush(Ribbon);
    for (int side : {-1, 1}) {
        QPainterPath wing;
        wing.moveTo(125, 268);
        // Each wing leaves the knot at (125, 268), loops out to that side and returns; the 5 px
        // disc drawn next hides where the wings meet.
        wing.cubicTo(125 + side * 18, 252, 125 + side * 30, 262, 125 + side * 26, 276);
        wing.cubicTo(125 + side * 22, 286, 125 + side * 10, 278, 125, 268);
        p.drawPath(wing);
    }
    p.drawEllipse(QPointF(125, 269), 5, 5);
}

void face(QPainter &p)
{
    QPainterPath f;
    f.moveTo(62, 130);
    f.cubicTo(60, 180, 88, 218, 125, 222);
    f.cubicTo(162, 218, 190, 180, 188, 130);
    f.cubicTo(186, 80, 64, 80, 62, 130);
    // The fill stays plain Skin out to 0.6 of the 90 px radius, about 54 px from (125, 140), then
    // shades toward SkinShade at the rim.
    QRadialGradient shade(QPointF(125, 140), 90);
    shade.setColorAt(0.6, Skin);
    shade.setColorAt(1, SkinShade);
    p.setPen(QPen(QColor(200, 150, 130), 1.5));
    p.setBrush(shade);
    p.drawPath(f);
}

void frontHair(QPainter &p)
{
    // Bangs: a row of strands over the forehead, and a lock down each side.
    QPainterPath bangs;
    bangs.moveTo(56, 150);
    bangs.cubicTo(48, 80, 90, 62, 125, 62);
    bangs.cubicTo(160, 62, 202, 80, 194, 150);
    // Walking back from right to left, the points alternate high and low to cut the lower edge
    // into strand tips; closing returns to (56, 150).
    bangs.lineTo(182, 118);
    bangs.lineTo(170, 132);
    bangs.lineTo(160, 104);
    bangs.lineTo(146, 128);
    bangs.lineTo(134, 100);
    bangs.lineTo(118, 126);
    bangs.lineTo(106, 100);
    bangs.lineTo(92, 130);
    bangs.lineTo(82, 106);
    bangs.lineTo(68, 126);
    bangs.closeSubpath();
    p.setPen(QPen(HairDark, 2));
    p.setBrush(Hair);
    p.drawPath(bangs);
    for (int side : {-1, 1}) {
        QPainterPath lock;
        lock.moveTo(CenterX + side * 66, 112);
        lock.cubicTo(CenterX + side * 76, 160, CenterX + side * 72, 200, CenterX + side * 60, 232);
        lock.cubicTo(CenterX + side * 56, 200, CenterX + side * 58, 160, CenterX + side * 54, 128);
        lock.closeSubpath();
        p.drawPath(lock);
    }
    // A shine across the top of the head.
    p.setPen(QPen(HairLight, 4, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // drawArc takes angles in sixteenths of a degree: starting at 30 degrees and sweeping 120, it
    // traces the top of the ellipse.
    p.drawArc(QRectF(84, 70, 82, 40), 30 * 16, 120 * 16);
}

void blush(QPainter &p, int strength)
{
    QColor c = Blush;
    // strength counts halves of the base alpha of 110: 2 keeps 110, 3 gives 165 and 4 gives 220.
    c.setAlpha(Blush.alpha() * strength / 2);
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    for (int side : {-1, 1})
        p.drawEllipse(QPointF(CenterX + side * 40, 184), 14, 7);
}

void openEye(QPainter &p, double x, double lidDrop)
{
    const QRectF white(x - 14, EyeY - 18, 28, 36);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(white);
    // The clip keeps iris, highlights and the lid patch inside the white; restore lifts it before
    // the lid outline is drawn beyond the white.
    p.save();
    QPainterPath visible;
    visible.addEllipse(white);
    p.setClipPath(visible);
    QLinearGradient iris(0, EyeY - 16, 0, EyeY + 18);
    iris.setColorAt(0, IrisDark);
    iris.setColorAt(1, Iris);
    p.setBrush(iris);
    p.drawEllipse(QRectF(x - 12, EyeY - 14, 24, 32));
    p.setBrush(IrisDark);
    p.drawEllipse(QRectF(x - 6, EyeY - 4, 12, 14));
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(x - 5, EyeY - 6), 5, 5);
    p.drawEllipse(QPointF(x + 5, EyeY + 9), 2.5, 2.5);
    if (lidDrop > 0) {
        p.setBrush(Skin);
        // The patch covers from the top of the eye down to EyeY - 16 + lidDrop; with lidDrop 12
        // that is y 154.
        p.drawRect(QRectF(x - 16, EyeY - 20, 32, 4 + lidDrop));
    }
    p.restore();
    p.setPen(QPen(Line, 3.5, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Upper lid: an arc over the eye, flatter as the lid drops.
    const double top = EyeY - 12 + lidDrop;
    // outer is -1 for the left eye and 1 for the right, so the flick past the lid's end points
    // away from the face.
    const double outer = x > CenterX ? 1 : -1;
    QPainterPath lid;
    lid.moveTo(x - 15 * outer, top + 4);
    // The ends drop a full pixel per pixel of lidDrop but the control point only 0.7: at 0 it
    // rises 14 px above the start, at 12 about 5.6, flattening the lid.
    lid.quadTo(x, top - 10 + lidDrop * 0.7, x + 15 * outer, top + 2);
    lid.lineTo(x + 19 * outer, top - 3);
    p.drawPath(lid);
}

void happyEye(QPainter &p, double x)
{
    p.setPen(QPen(Line, 4, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    QPainterPath arc;
    arc.moveTo(x - 13, EyeY + 6);
    arc.quadTo(x, EyeY - 14, x + 13, EyeY + 6);
    p.drawPath(arc);
}

void spiralEye(QPainter &p, double x)
{
    p.setPen(QPen(Line, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    QPainterPath spiral;
    // 121 points step 0.2 radians and 0.11 px of radius each, so the radius grows from 1 to 14.2
    // over 24 radians, nearly four turns, stretched 1.15 in y.
    for (int i = 0; i <= 120; ++i) {
        const double a = i * 0.2;
        const double r = 1 + i * 0.11;
        const QPointF pt(x + r * std::cos(a), EyeY + 2 + r * std::sin(a) * 1.15);
        if (i == 0)
            spiral.moveTo(pt);
        else
            spiral.lineTo(pt);
    }
    p.drawPath(spiral);
}

void brows(QPainter &p, double tilt)
{
    p.setPen(QPen(HairDark, 3, Qt::SolidLine, Qt::RoundCap));
    for (int side : {-1, 1}) {
        const double x = CenterX + side * EyeDx;
        // tilt lowers the inner end and raises the outer one: at 0 the inner end is 4 px lower,
        // and the Sulky value 7 widens that to 18 px.
        p.drawLine(QPointF(x - side * 12, EyeY - 26 + tilt), QPointF(x + side * 12, EyeY - 30 - tilt));
    }
}

void mouth(QPainter &p, Expression e)
{
    p.setPen(QPen(Line, 2.5, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    const double y = 198;
    QPainterPath m;
    switch (e) {
    case Expression::Calm:
        m.moveTo(CenterX - 9, y);
        m.quadTo(CenterX, y + 7, CenterX + 9, y);
        p.drawPath(m);
        break;
    case Expression::Laughing: {
        m.moveTo(CenterX - 15, y - 4);
        m.quadTo(CenterX, y - 1, CenterX + 15, y - 4);
        m.quadTo(CenterX + 12, y + 16, CenterX, y + 16);
        m.quadTo(CenterX - 12, y + 16, CenterX - 15, y - 4);
        p.setBrush(QColor(190, 60, 80));
        p.drawPath(m);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 140, 150));
        p.drawEllipse(QPointF(CenterX, y + 11), 7, 4);
        break;
    }
    case Expression::Sulky:
        m.moveTo(CenterX - 8, y + 4);
        m.quadTo(CenterX - 2, y - 4, CenterX + 8, y + 3);
        p.drawPath(m);
        break;
    case Expression::Dazed:
        m.moveTo(CenterX - 12, y + 2);
        for (int i = 1; i <= 4; ++i)
            m.quadTo(CenterX - 12 + i * 6 - 3, y + (i % 2 ? -4 : 6), CenterX - 12 + i * 6, y + 2);
        p.drawPath(m);
        break;
    }
}

void angerMark(QPainter &p, QPointF c)
{
    p.setPen(QPen(QColor(220, 40, 60), 3, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // One arc bowing toward the origin is rotated by 0, 90, 180 and 270 degrees about c, giving
    // four matching corners around the centre.
    for (int q = 0; q < 4; ++q) {
        QTransform t;
        t.translate(c.x(), c.y());
        t.rotate(90 * q);
        QPainterPath arc;
        arc.moveTo(3, 11);
        arc.quadTo(3, 3, 11, 3);
        p.drawPath(t.map(arc));
    }
}

void sweatDrop(QPainter &p, QPointF c)
{
    QPainterPath drop;
    drop.moveTo(c.x(), c.y() - 12);
    drop.cubicTo(c.x() + 8, c.y(), c.x() + 8, c.y() + 8, c.x(), c.y() + 8);
    drop.cubicTo(c.x() - 8, c.y() + 8, c.x() - 8, c.y(), c.x(), c.y() - 12);
    p.setPen(QPen(QColor(80, 140, 210), 1.5));
    p.setBrush(QColor(190, 225, 255));
    p.drawPath(drop);
}

void littleStars(QPainter &p)
{
    p.setPen(QPen(QColor(230, 170, 40), 1.5));
    p.setBrush(QColor(255, 220, 90));
    const QPointF centers[] = {{70, 48}, {125, 30}, {180, 48}};
    for (const QPointF &c : centers) {
        QPolygonF star;
        // Ten vertices every 36 degrees, starting straight up, alternate radius 10 and 4 to give a
        // five-pointed star.
        for (int i = 0; i < 10; ++i) {
            const double a = -M_PI / 2 + i * M_PI / 5;
            const double r = i % 2 ? 4 : 10;
            star << c + QPointF(r * std::cos(a), r * std::sin(a));
        }
        p.drawPolygon(star);
    }
}

} // namespace

QImage drawMascot(Expression e)
{
    // The size matches background's fill rectangle, which covers every pixel before any part is
    // drawn.
    QImage image(250, 300, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    background(p);
    backHair(p);
    catEars(p);
    body(p);
    face(p);

    // How much the cheeks glow, how the eyes look and how the brows tilt.
    struct Look
    {
        int blush;
        void (*eye)(QPainter &, double x);
        double brows;
    };
    // The lambda runs at once and Calm leaves the switch for the default. The eye lambdas capture
    // nothing, so they convert to Look's plain function pointer while fixing openEye's lidDrop at
    // 0 or 12.
    const Look look = [e]() -> Look {
        switch (e) {
        case Expression::Laughing:
            return {4, happyEye, -2};
        case Expression::Sulky:
            return {3, [](QPainter &p, double x) { openEye(p, x, 12); }, 7};
        case Expression::Dazed:
            return {2, spiralEye, -4};
        case Expression::Calm:
            break;
        }
        return {2, [](QPainter &p, double x) { openEye(p, x, 0); }, 0};
    }();
    blush(p, look.blush);
    for (int side : {-1, 1})
        look.eye(p, CenterX + side * EyeDx);
    brows(p, look.brows);
    mouth(p, e);
    // The bangs come after the eyes and brows so the strands can overlap the brows and the side
    // locks cover the face's edges.
    frontHair(p);
    if (e == Expression::Sulky)
        angerMark(p, QPointF(204, 120));
    if (e == Expression::Dazed) {
        sweatDrop(p, QPointF(190, 130));
        littleStars(p);
    }
    return image;
}

QImage drawBackgroundTile()
{
    constexpr int Size = 160;
    QImage image(Size, Size, QImage::Format_RGB32);
    // The constructor leaves pixel data uninitialised, and the pattern does not cover every pixel,
    // so the fill comes first.
    image.fill(QColor(255, 246, 240));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);

    // Soft dots and small hearts; each is drawn again one tile away so the
    // parts that cross an edge come in at the other side.
    const auto everywhere = [&](auto draw) {
        for (int dx : {-Size, 0, Size})
            for (int dy : {-Size, 0, Size})
                draw(QPointF(dx, dy));
    };
    const QPointF dots[] = {{20, 30}, {100, 10}, {140, 90}, {60, 120}, {110, 150}, {0, 80}};
    everywhere([&](QPointF o) {
        p.setBrush(QColor(255, 214, 226));
        for (const QPointF &d : dots)
            p.drawEllipse(d + o, 9, 9);
    });
    const QPointF hearts[] = {{70, 50}, {150, 140}, {30, 150}, {120, 60}};
    everywhere([&](QPointF o) {
        p.setBrush(QColor(196, 226, 250));
        for (const QPointF &h : hearts) {
            const QPointF c = h + o;
            QPainterPath heart;
            heart.moveTo(c + QPointF(0, 8));
            // Two mirrored curves rise from the bottom tip (0, 8) through the lobes to the dip at
            // (0, -4).
            heart.cubicTo(c + QPointF(-14, -2), c + QPointF(-6, -12), c + QPointF(0, -4));
            heart.cubicTo(c + QPointF(6, -12), c + QPointF(14, -2), c + QPointF(0, 8));
            p.drawPath(heart);
        }
    });
    return image;
}
