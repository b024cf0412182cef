/*
 * Keeps the fixed list of named colours with their lower-case HTML codes, and looks a code up by
 * the name a picker shows.
 */
#include "designcolours.h"

namespace DesignColours {

namespace {

// In the order the pickers list them; codes in lower case.
const Colour colours[] = {
    {"パステルグリーン１", "#99ffff"},
    {"パステルグリーン２", "#99ff99"},
    {"パステルグリーン３", "#99ccff"},
    {"パステルグリーン４", "#99cccc"},
    {"ウオーターブルー１", "#00ccff"},
    {"ウオーターブルー２", "#0099ff"},
    {"ブルー１", "#0033ff"},
    {"ブルー２", "#0066ff"},
    {"ダークブルー１", "#003399"},
    {"ダークブルー２", "#006699"},
    {"バイオレット１", "#cc99ff"},
    {"バイオレット２", "#cc66ff"},
    {"ダークバイオレット１", "#ff00ff"},
    {"ダークバイオレット２", "#ff66ff"},
    {"エメラルド１", "#00cc99"},
    {"エメラルド２", "#009999"},
    {"グリーン１", "#00cc00"},
    {"グリーン２", "#009900"},
    {"ダークグリーン１", "#006633"},
    {"ダークグリーン２", "#003333"},
    {"イエロー１", "#ffcc00"},
    {"イエロー２", "#ff9900"},
    {"レッド１", "#ff0000"},
    {"レッド２", "#ff0033"},
    {"ブラウン１", "#993300"},
    {"ブラウン２", "#990000"},
    {"ピンク１", "#ff99cc"},
    {"ピンク２", "#ff9999"},
    {"ブラック", "#000000"},
    {"グレー", "#cccccc"},
    {"ホワイト", "#ffffff"},
};

} // namespace

std::span<const Colour> table()
{
    // The span views a static array, so it stays valid for the whole run.
    return colours;
}

std::optional<QString> code(const QString &name)
{
    // Linear search in table order with an exact name match. A miss, including an empty name,
    // gives nullopt rather than a default colour.
    for (const Colour &c : colours) {
        if (name == QString::fromUtf8(c.name))
            return QString::fromLatin1(c.code);
    }
    return std::nullopt;
}

} // namespace DesignColours
