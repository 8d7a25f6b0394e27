#ifndef DREVIK_LV2_MAINTHREADTURN_HPP
#define DREVIK_LV2_MAINTHREADTURN_HPP

#include <optional>

namespace Drevik::Lv2 {

// The instrument's main thread inside a host. A plug-in gets no turn of its host's own main loop,
// so the host threads that call into the plug-in play the part in turn (Foundation::
// MainThreadScope): the calls that make, free or restore an instance, and the host's worker
// thread, which each instance asks for a turn about every 10 ms of audio from its run() calls.
// Every instance in the process shares the one main run loop. From turn to turn, whoever takes
// it, the loop's clock follows the wall clock, but never falls behind the audio of the instance
// that rendered furthest: a host that renders faster than real time (an export, a freewheeling
// host) gets a timer tick for about every 1/30 s of audio, as a real-time host does, so the
// queues that the render thread fills for the main thread are emptied after as much audio.

// A turn moves the loop's clock on by at most this: a host that stopped calling for a while does
// not get every timer tick it missed at once.
inline constexpr double LONGEST_TURN = 1.0;
// An instance's audio counts from no further back than this behind the loop's clock. The clock
// may have moved on without it (it was not called, or was called slower than real time, while
// the wall clock or other instances moved the loop); that is not made up before its audio moves
// the clock again. Well above the jitter of a real-time host's turns, whose audio thus does not
// push the clock ahead of the wall clock.
inline constexpr double LONGEST_AUDIO_LAG = 0.1;

// Where one instance's audio has brought the loop's clock. Each instance keeps one; only its
// turns read or write it.
struct AudioPlace {
    std::optional<double> reached;  // none before the instance's first turn
};

// How far a turn moves the loop's clock on from `now`: by the wall clock's seconds since the last
// turn of any instance, or further, to where the caller's audioSeconds since its own last turn
// bring its place; at most LONGEST_TURN. The caller's place moves on by its audio.
double turnLength(double now, double wallSeconds, AudioPlace& place, double audioSeconds);

// A turn on the calling host thread for an instance that rendered audioSeconds since its last
// one: posted work and the timers that fell due since the last turn of any instance.
void runMainThreadTurn(AudioPlace& place, double audioSeconds);

}  // namespace Drevik::Lv2

#endif
