/*
 * Paints the blank mascot's picture at the mascot's 250 x 300 size: a white fill, a dashed rounded
 * frame, then a grey bust of shoulders and an oval head sharing one pen and fill.
 */
#include "placeholder.h"

#include <QPainter>
#include <QPainterPath>

QImage drawPlaceholder()
{
    QImage image(250, 300, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    const QColor frame(200, 200, 200);
    const QColor figure(170, 170, 170);
    const QColor fill(236, 236, 236);

    // A dashed frame: the place of a picture, not a picture.
    QPen dashed(frame, 3, Qt::DashLine, Qt::RoundCap);
    p.setPen(dashed);
    p.setBrush(Qt::NoBrush);
    // The 238 x 288 rectangle at 6 leaves a 6 px margin on every side, so the 3 px dashed pen
    // stays inside the picture.
    p.drawRoundedRect(QRectF(6, 6, 238, 288), 18, 18);

    p.setPen(QPen(figure, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(fill);
    QPainterPath shoulders;
    shoulders.moveTo(40, 270);
    shoulders.cubicTo(40, 200, 80, 180, 125, 180);
    shoulders.cubicTo(170, 180, 210, 200, 210, 270);
    shoulders.closeSubpath();
    p.drawPath(shoulders);
    p.drawEllipse(QPointF(125, 118), 52, 58);
    return image;
}
