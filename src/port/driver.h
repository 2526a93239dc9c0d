#pragma once

// The one driver of every front end. It starts the program and runs it a frame at a time at
// the pace the program asks for, hands it the events that came in between frames, shows
// the changed parts of the picture at most once per display refresh, rests while nobody can
// see, waits for events without frames while a window of the program shows in their place,
// holds a still, and stops. A front end implements the port and calls run(); the page,
// whose loop is the browser's, calls run_until() at each animation frame and present()
// before it draws.

#include <cstdint>
#include <optional>
#include <vector>

#include "common/image.h"
#include "port/driver_port.h"
#include "port/frame_pacer.h"
#include "port/program.h"

namespace corvane {

class Driver {
public:
    using Nanoseconds = DriverPort::Nanoseconds;

    // How run() returns.
    enum class Outcome {
        Ended,    // the program has ended; its ending says why
        Stopped,  // a Stop event came (a signal, the window gone)
        Still,    // the still is on the screen; run() again holds it
    };
    // How a slice of run_until() ends.
    enum class Slice {
        MoreDue,         // the deadline came with frames still due
        Waiting,         // nothing is due yet
        Resting,         // nobody can see the picture: no frames until that changes
        AwaitingEvents,  // a window of the program shows: no frames; step again after events
        Still,           // the still's frames are drawn
        Ended,
        Stopped,
    };
    struct Figures {
        long presents = 0;
        Nanoseconds presenting = 0;  // the clock's time spent presenting
    };

    // With still_frames, the program runs that many frames at its pace (a still is usually
    // asked for unpaced), and then the picture stays; without, it runs until it ends.
    Driver(DriverPort& port, Image& picture, Program& program,
           std::optional<long> still_frames = {});

    // Starts the program (once), then runs it until it ends, a Stop event comes, or the
    // still is on the screen for the first time at its size; between frames it waits.
    Outcome run(EventWait& wait);

    // The program starts; false when it has ended already (the modes that end by themselves).
    bool start();
    // The frames due until `deadline` (a time of the port's clock), the events that came in
    // delivered between them.
    Slice run_until(Nanoseconds deadline);
    // Shows what changed since the last present, now.
    void present();
    // Hands an event to the program now, for a front end whose events come between slices.
    void deliver(const Event& event);

    // One turn of run() without its wait, for a front end that runs several drivers in one
    // loop (corvane-wayland, one per output): the frames due until `deadline`, then a
    // present when one is due. The front end waits until the earliest wake_at of its drivers
    // (kForever: until events come), or not at all after MoreDue.
    struct Turn {
        Slice slice;
        Nanoseconds wake_at;
        bool still_shown;  // the still is on the screen for the first time at its size
    };
    Turn turn(Nanoseconds deadline);

    int pace() const { return pacer_.rate(); }
    // Frames since the picture started or last started over at a new size.
    long frames() const { return frames_; }
    const Figures& figures() const { return figures_; }

private:
    void take_events();
    bool still_drawn() const { return still_frames_ && frames_ >= *still_frames_; }
    bool changes_waiting() const;
    void present_if_due(Nanoseconds now);
    Nanoseconds next_wake_up(Slice slice, Nanoseconds now) const;

    DriverPort& port_;
    Image& picture_;
    Program& program_;
    std::optional<long> still_frames_;
    FramePacer pacer_;
    EventQueue events_;
    std::vector<PixelRect> areas_;
    bool started_ = false;
    bool stopped_ = false;
    bool still_shown_ = false;
    bool taking_events_ = false;    // from the first step on, or the first rest before it
    bool awaiting_events_ = false;  // the last step said Wait
    long frames_ = 0;
    Nanoseconds next_present_ = 0;
    std::uint64_t writes_presented_ = 0;  // the picture's write count at the last present
    Figures figures_;
};

}  // namespace corvane
