#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/image.h"

namespace corvane {

// Dialog layouts are designed in twips (1/1440 inch); the backends convert them with
// the display's real twips per pixel.
struct TwipsRect {
    int left = 0, top = 0, width = 0, height = 0;
};

enum class ControlKind {
    PushButton,
    Frame,
    OptionButton,
    CheckBox,
    Label,
    HScrollBar,
    Picture,
    WebBrowser
};

struct Font {
    std::string_view face;  // empty: the dialog's own font
    float points = 0;
    bool bold = false, italic = false, underline = false;
};

// How a control is coloured. "System" colours are the dialog's defaults; a label may be
// transparent (it shows its container's background).
enum class ColorSource { System, Fixed, TooltipBackground, TooltipText, Transparent };
struct ControlColor {
    ColorSource source = ColorSource::System;
    ColorRef fixed = 0;
};

inline constexpr int kNoContainer = -1;

// One row of a form's design table. Controls are identified by their row index.
struct ControlDesign {
    std::string_view name;  // the designer name, e.g. "Option8"
    ControlKind kind;
    int container;  // row of the enclosing frame, or kNoContainer for the form itself
    std::string_view caption;
    TwipsRect rect;
    int tab_index;
    bool hidden = false;
    int initial_value = 0;  // option: 1 selected; check box: 0, 1 or 2 (grey); scroll bar: value
    // Scroll bars only.
    int minimum = 0, maximum = 0, small_step = 0, large_step = 0;
    // Labels only.
    Font font = {};
    ControlColor text_color = {};
    ControlColor back_color = {};
    bool centred = false;
    bool hand_pointer = false;
};

struct FormDesign {
    std::string_view name;
    std::string_view caption;
    int client_width_twips;
    int client_height_twips;
    std::span<const ControlDesign> controls;
    int default_button = kNoContainer;  // row answering Enter, or kNoContainer
    int cancel_button = kNoContainer;   // row answering Esc, or kNoContainer
};

// What a backend's window reports about a form the user works with.
class FormEvents {
public:
    virtual void button_clicked(int control) = 0;  // push buttons and clickable labels
    virtual void activated() = 0;                  // the form became the active window
    virtual void closed_by_user() = 0;             // closed through the window frame
    // The user changed the control's value (an option, a check box, a scroll bar); the
    // form holds the new value already.
    virtual void value_changed_by_user(int /*control*/) {}

protected:
    ~FormEvents() = default;
};

// A backend window showing a form keeps itself in step through this.
class FormView {
public:
    virtual void value_changed(int control) = 0;
    virtual void appearance_changed() = 0;

protected:
    ~FormView() = default;
};

// A form's run-time state: caption, control values, texts and colours. The values are
// the program's own; a backend window only shows them and writes the user's changes.
class Form {
public:
    Form(const FormDesign& design, FormEvents& events);

    const FormDesign& design() const { return design_; }
    FormEvents& events() { return events_; }

    // Loading puts every control back to its designed value and text.
    void reset_to_design();

    int value(int control) const { return values_[control]; }
    bool is_selected(int control) const { return values_[control] != 0; }
    // Selecting an option clears the other options of its container.
    void select(int control);
    // A scroll bar refuses a value outside its range and keeps the old one.
    bool set_value(int control, int value);

    const std::string& caption() const { return caption_; }
    void set_caption(std::string caption);
    const std::string& text(int control) const { return texts_[control]; }
    void set_text(int control, std::string text);

    // Run-time appearance over the design (the information screen's holiday dressing).
    struct Look {
        ControlColor text;
        ControlColor back;
        bool bold = false;
    };
    const Look& look(int control) const { return looks_[control]; }
    void set_look(int control, const Look& look);
    ControlColor window_back() const { return window_back_; }
    void set_window_back(ControlColor color);

    void attach(FormView* view) { view_ = view; }

private:
    void changed(int control) {
        if (view_) view_->value_changed(control);
    }
    void restyled() {
        if (view_) view_->appearance_changed();
    }

    const FormDesign& design_;
    FormEvents& events_;
    std::vector<int> values_;
    std::vector<std::string> texts_;
    std::string caption_;
    std::vector<Look> looks_;
    ControlColor window_back_;
    FormView* view_ = nullptr;
};

}  // namespace corvane
