#pragma once

// What a front end hands to the driver between frames: the user's input and the window
// system's notices, translated into the program's own words. The driver delivers them to
// the program in the order they came, at a frame's end.

#include <variant>
#include <vector>

namespace corvane {

// The keys the program tells apart; every other key is Other.
enum class Key { Space, F1, Other };

namespace event {
struct KeyDown {
    Key key;
};
struct MouseDown {};
struct MouseMove {
    float x, y;
};
struct Click {};
struct Activated {};         // the screensaver's window became active again
struct Closed {};            // the screensaver's window was closed by other means than input
struct PreviewTimeLimit {};  // the preview's time is up
struct Resized {             // the picture has a new size
    int width, height;
};
struct Stop {};  // the program is asked to stop (a signal), or its window has gone
}  // namespace event

using Event =
    std::variant<event::KeyDown, event::MouseDown, event::MouseMove, event::Click, event::Activated,
                 event::Closed, event::PreviewTimeLimit, event::Resized, event::Stop>;

using EventQueue = std::vector<Event>;

}  // namespace corvane
