#pragma once

#include <QStringList>

// The "ここに…" texts that the conversation editor's action templates put
// into an entry's Mode, Operation and Code for the author to replace. A page
// that still holds one shows or uses the instruction itself.
const QStringList &actionPlaceholders();
