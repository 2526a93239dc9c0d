#pragma once

namespace corvane {

// What the driver does after a step of the screensaver.
enum class Next {
    GoOn,       // run the next step when the next frame is due
    StartOver,  // the loop starts over: the next step runs its set-up first
    Wait,       // no frame now: a window of the program shows; step again once events came
    End,        // the program has ended; ending() says why
};

// Why the program ended. The system's screensaver activation is as the program found it,
// except that full screen, which switched it off, switched it back on at every ending, and
// the password request switched it on.
enum class Ending {
    UserInput,         // a key, a mouse button, a click or a diagonal movement
    WindowClosed,      // the screensaver's window went by other means than input
    PreviewTimeLimit,  // a preview lives a few seconds only
    AnotherInstance,   // one is running already
    DialogClosed,      // "/c": the properties dialog has gone
    PasswordRequest,   // "/a": not supported
    Failure,           // something the program needed could not be had
};

}  // namespace corvane
