#pragma once

#include <cstdint>
#include <string_view>

namespace corvane {

enum class Mode { FullScreen, Dialog, Password, Preview };

// The first two characters decide, exactly as written: "/c", "/a", "/p"; anything
// else (/s, /S, nothing at all) runs full screen.
Mode mode_of(std::string_view arguments);

// The preview host window after "/p": read as a decimal number with blanks, tabs and
// line feeds skipped anywhere, stopping at the first character that cannot go on; no
// number reads as 0. False when the number does not fit 32 bits.
bool read_window_handle(std::string_view text, std::int32_t& handle);

}  // namespace corvane
