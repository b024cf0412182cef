#pragma once

#include <QString>

class QPalette;
class SettingChain;

// A dark theme's palette (light text on a dark base), for the pictures and
// the tests of windows that take their colours from the palette.
QPalette darkPalette();

// Pictures of the setting windows for a person to look at: each window the
// chain knows, opened in turn (the sample filled by the first), saved as
// "<window>.png" in the folder, or "<window>@<scale>x.png" when the screen
// is scaled; the scenario map also as "frmSinarioMap_dark" in darkPalette().
// Closes what it opened.
void takeWizardScreenshots(SettingChain &chain, const QString &folder);
