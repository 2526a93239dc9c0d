/*
 * Chooses a niceness: 19 by hand; hosted at 0 gets 10; otherwise unchanged.
 */
#include "frontends/x11/priority.h"

namespace corvane::x11 {

std::optional<int> niceness_to_set(bool hosted, int niceness) {
    if (!hosted) return kByHandNiceness;
    if (niceness == 0) return kHostedNiceness;
    return std::nullopt;
}

}  // namespace corvane::x11
