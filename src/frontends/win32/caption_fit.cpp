#include "frontends/win32/caption_fit.h"

namespace corvane::win32 {

namespace {
SIZE measure(HDC dc, const std::string& caption, UINT flags, int width) {
    RECT r = {0, 0, width, 0};
    DrawTextA(dc, caption.c_str(), static_cast<int>(caption.size()), &r, flags | DT_CALCRECT);
    return {r.right - r.left, r.bottom - r.top};
}

SIZE single_line(HDC dc, const std::string& caption) {
    return measure(dc, caption, DT_SINGLELINE, 0);
}
}  // namespace

bool caption_fits(HDC dc, const ControlDesign& design, const std::string& caption,
                  const PixelBox& box) {
    if (caption.empty()) return true;
    TEXTMETRICA metrics = {};
    GetTextMetricsA(dc, &metrics);
    switch (design.kind) {
        case ControlKind::Label: {
            const UINT flags = DT_WORDBREAK | DT_EXPANDTABS | (design.centred ? DT_CENTER : 0);
            const SIZE text = measure(dc, caption, flags, box.width);
            return text.cx <= box.width && text.cy <= box.height;
        }
        case ControlKind::PushButton: {
            // The button's edge and focus rectangle take a few pixels on every side.
            const int edge = 2 * GetSystemMetrics(SM_CXEDGE) + 1;
            const SIZE text = single_line(dc, caption);
            return text.cx + 2 * edge <= box.width && text.cy <= box.height;
        }
        case ControlKind::CheckBox:
        case ControlKind::OptionButton: {
            // The box or circle, then a gap of half a character, then the caption.
            const int mark = GetSystemMetrics(SM_CXMENUCHECK) + metrics.tmAveCharWidth / 2 + 1;
            const SIZE text = single_line(dc, caption);
            return mark + text.cx <= box.width && text.cy <= box.height;
        }
        case ControlKind::Frame: {
            // The title sits on the frame's top line, indented, with a gap on both sides.
            const SIZE text = single_line(dc, caption);
            return text.cx + 2 * metrics.tmAveCharWidth <= box.width;
        }
        case ControlKind::HScrollBar:
        case ControlKind::Picture:
        case ControlKind::WebBrowser:
            break;
    }
    return true;
}

}  // namespace corvane::win32
