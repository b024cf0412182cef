#pragma once

#include <QStringView>
#include <QtGlobal>

#include <optional>

// Numbers typed into number fields or read from files: decimal text with
// optional blanks around it and an optional sign; a fraction is rounded to
// the nearest integer, halves to the even neighbour. Text that is not such
// a number, or a value outside -32768..32767, fails and leaves the target
// unchanged.
bool toInt16(QStringView text, qint16 &target);

// A number typed as text that the page uses as it stands, such as the
// mascot's position offsets: a whole number with optional blanks around it
// and an optional sign. Anything else (empty, letters, a fraction) is none.
std::optional<int> wholeNumber(QStringView text);
