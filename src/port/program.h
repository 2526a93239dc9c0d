#pragma once

// The program as the driver runs it: started once, then stepped a frame at a time; events
// reach it only between steps. No step waits: while a window of the program shows in place
// of frames (the properties dialog of "/c", the first run's information screen), a step
// says Wait, and the driver steps again once events came.

#include "port/next.h"
#include "port/window_layer.h"

namespace corvane {

class Program : public ScreensaverEvents {
public:
    // Loads the program: End for the modes that end by themselves, Wait while a window of
    // the program shows, GoOn when frames follow.
    virtual Next start() = 0;
    // One frame, after the set-up when the loop starts or starts over; or Wait, no frame,
    // while a window of the program shows. Never waits.
    virtual Next step() = 0;
    // The picture has a new size: the program starts over on it.
    virtual void reshape(int width, int height) = 0;
    // The pace the program asks for now, in frames per second (0: as fast as it can), given
    // whether the system asks for less motion.
    virtual int frames_per_second(bool less_motion) const = 0;
    // The next mouse movement only records where the mouse is, as after Space or F1 opens
    // a window of the program.
    virtual void forget_mouse_position() = 0;

protected:
    ~Program() = default;
};

}  // namespace corvane
