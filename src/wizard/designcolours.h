#pragma once

#include <QString>

#include <optional>
#include <span>

// The 31 named colours every colour picker of the design options offers,
// each with the HTML colour code the page uses.
namespace DesignColours {

struct Colour
{
    const char *name;
    const char *code;
};

std::span<const Colour> table();
// The code of the colour with exactly this name (case and width count);
// none for a name the table lacks.
std::optional<QString> code(const QString &name);

} // namespace DesignColours
