#pragma once

#include "frontends/win32/saver_window.h"
#include "port/window_layer.h"

namespace corvane::win32 {

// The preview: another program's window, reached by its number, that the hidden
// screensaver form's picture is copied into; a window that has gone is passed over.
class Win32PreviewHost final : public PreviewHost {
public:
    explicit Win32PreviewHost(SaverWindow& saver) : saver_(saver) {}

    std::optional<ScreenRect> window_rect(std::int32_t window) override;
    void fit_hidden(const ScreenRect& rect) override { saver_.fit_hidden(rect); }
    void start_preview_timer(int milliseconds) override { saver_.start_timer(milliseconds); }
    void copy_to_window(std::int32_t window, const Image& image, int width, int height) override;
    void set_window_pixel(std::int32_t window, int x, int y, ColorRef color) override;

private:
    SaverWindow& saver_;
};

}  // namespace corvane::win32
