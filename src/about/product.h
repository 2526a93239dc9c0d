#pragma once

#include <string_view>

namespace corvane {

// The product as the information screen presents it. The version resource carries the same
// numbers (file version 1.5.0.30).
inline constexpr std::string_view kApplicationTitle = "Corvane Vuzi";
inline constexpr int kVersionMajor = 1;
inline constexpr int kVersionMinor = 5;
inline constexpr int kVersionRevision = 30;

}  // namespace corvane
