#include "settingchain.h"

// Each setting window adds itself here; the chain opens only what it knows.
void addSettingWindows(SettingChain &)
{
}
