#pragma once

#include <QString>

class SettingChain;

// Pictures of the setting windows for a person to look at: each window the
// chain knows, opened in turn (the sample filled by the first), saved as
// "<window>.png" in the folder, or "<window>@<scale>x.png" when the screen
// is scaled. Closes what it opened.
void takeWizardScreenshots(SettingChain &chain, const QString &folder);
