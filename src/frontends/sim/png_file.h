#pragma once

#include <string>

#include "common/image.h"

namespace corvane {

// Writes the image as an 8-bit RGB PNG file. The bytes depend on the pixels alone (no
// time stamp), so equal pictures give equal files. The file is written beside its
// final name and renamed into place, so it is never seen half written. False when the
// image is empty or the file cannot be written.
bool write_png(const std::string& path, const Image& image);

}  // namespace corvane
