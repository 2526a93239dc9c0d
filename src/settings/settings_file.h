#pragma once

#include <string>
#include <string_view>

#include "settings/settings.h"

namespace corvane {

// The settings live beside the program under a name that says nothing to a casual reader.
inline constexpr std::string_view kSettingsFileName = "fhkoyknr.iqn";

// The file's bytes for these settings: the style-and-scheme code, the holiday line (only
// in the holiday season), then the density.
std::string settings_file_text(const Settings& settings, bool holiday_season);

// Applies a settings file to the settings; what the file does not settle keeps its
// value. A number that cannot be read (missing, not a number, or beyond 32 bits) counts
// as its line's default: 0 (changes nothing) for the first line, both extras on for the
// holiday line, 50 for the density.
void read_settings_file(std::string_view text, Settings& settings, bool holiday_season);

}  // namespace corvane
