#pragma once

#include "common/version.h"

// Fixed facts about the pages this tool writes, used by more than one section.
namespace PageInfo {

// The version the page names in its header, its version box and its button bar.
inline constexpr const char *Version = KurumiVersion::Caption;
// The maker's site: the page's link under the button bar and the header's
// contact and download lines.
inline constexpr char MakerSite[] = "http://www.example.jp/pipora/";

} // namespace PageInfo
