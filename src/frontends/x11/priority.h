#pragma once

// The priority corvane runs at. Run by hand, a screensaver takes what nothing else wants:
// the lowest priority. Started by a screensaver program, it keeps the priority that program
// chose (XScreenSaver's nice: setting, 10 by default); a program that chose none, and left
// it at the user's own (0), gets XScreenSaver's default.

#include <optional>

namespace corvane::x11 {

inline constexpr int kByHandNiceness = 19;
inline constexpr int kHostedNiceness = 10;

// The niceness to set, given whether a screensaver program started corvane and the
// niceness it has; nothing when it stays as it is.
std::optional<int> niceness_to_set(bool hosted, int niceness);

}  // namespace corvane::x11
