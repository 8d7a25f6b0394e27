/*
 * Works out how far one turn moves the shared main run loop's clock and advances the loop by that,
 * measuring wall time from a static that all instances share.
 */
#include "lv2/MainThreadTurn.hpp"

#include <algorithm>
#include <chrono>

#include "platform/foundation/NSRunLoop.hpp"
#include "platform/foundation/NSThread.hpp"

namespace Drevik::Lv2 {

double turnLength(double now, double wallSeconds, AudioPlace& place, double audioSeconds) {
    // With now at 10.0 and a place at 9.5, counting starts from 9.9; 0.05 s of audio brings it to
    // 9.95, still behind the clock, so wall time alone decides.
    const double from = place.reached ? std::max(*place.reached, now - LONGEST_AUDIO_LAG) : now;
    place.reached = from + (audioSeconds > 0.0 ? audioSeconds : 0.0);
    const double wall = wallSeconds > 0.0 ? wallSeconds : 0.0;
    return std::min(std::max(wall, *place.reached - now), LONGEST_TURN);
}

void runMainThreadTurn(AudioPlace& place, double audioSeconds) {
    const Foundation::MainThreadScope scope;
    // Only the scope's holder reads or writes it.
    static std::optional<std::chrono::steady_clock::time_point> lastTurn;
    const auto now = std::chrono::steady_clock::now();
    const double elapsed = lastTurn ? std::chrono::duration<double>(now - *lastTurn).count() : 0.0;
    lastTurn = now;
    Foundation::NSRunLoop& loop = Foundation::NSRunLoop::mainRunLoop();
    loop.advance(turnLength(loop.currentTime(), elapsed, place, audioSeconds));
}

}  // namespace Drevik::Lv2
