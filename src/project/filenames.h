#pragma once

#include <QString>

// A name the author typed, made safe to use as a file name in a given
// folder: path separators become "_", so it never names a file elsewhere.
QString safeFileName(QString name);
