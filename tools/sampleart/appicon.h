#pragma once

#include <QByteArray>
#include <QImage>

// The program's icon: a cat-eared face with a speech balloon, described
// once as a list of shapes and written both as SVG text and as pictures.
QByteArray appIconSvg();
QImage appIcon(int size);
