#pragma once

#include <QString>

class SettingChain;

// Pictures of the setting windows for a person to look at: each window of
// the chain opened with the built-in sample and written as <name>.png into
// the folder. Windows not in the chain yet are left out.
void takeSettingScreenshots(SettingChain &chain, const QString &folder);
