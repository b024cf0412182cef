/*
 * Example: 30 images give the loop's 29 objects plus AnimeImage[29]; 29 or fewer give the loop
 * alone.
 */
#include "imagearray.h"

#include "linebuffer.h"

void addImageObjects(LineBuffer &buffer, int images)
{
    buffer.add({
        "\tAnimeImage = new Array();",
        "\tfor (intLoopNo = 0; intLoopNo < 29; intLoopNo++) {",
        "\t\tAnimeImage[intLoopNo] = new Image();",
        "\t}",
    });
    if (images > 29)
        buffer.add(QStringLiteral("\tAnimeImage[29] = new Image();"));
}
