#include "frontends/sim/png_file.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace corvane {

bool write_png(const std::string& path, const Image& image) {
    if (image.width() == 0 || image.height() == 0) return false;

    // Stored pixels are 0x00RRGGBB; the file wants R, G, B bytes.
    const std::size_t count = static_cast<std::size_t>(image.width()) * image.height();
    std::vector<png_byte> rgb(count * 3);
    const std::uint32_t* pixels = image.pixels();
    for (std::size_t i = 0; i < count; ++i) {
        rgb[i * 3 + 0] = static_cast<png_byte>(pixels[i] >> 16);
        rgb[i * 3 + 1] = static_cast<png_byte>(pixels[i] >> 8);
        rgb[i * 3 + 2] = static_cast<png_byte>(pixels[i]);
    }

    // libpng's simplified interface keeps its error recovery (setjmp) to itself and
    // writes no time chunk.
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width());
    png.height = static_cast<png_uint_32>(image.height());
    png.format = PNG_FORMAT_RGB;

    const std::string temp = path + ".tmp";
    const bool written =
        png_image_write_to_file(&png, temp.c_str(), 0, rgb.data(), 0, nullptr) != 0;
    png_image_free(&png);
    if (written && std::rename(temp.c_str(), path.c_str()) == 0) return true;
    std::remove(temp.c_str());
    return false;
}

}  // namespace corvane
