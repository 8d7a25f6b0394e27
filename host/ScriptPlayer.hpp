#ifndef DREVIK_HOST_SCRIPTPLAYER_HPP
#define DREVIK_HOST_SCRIPTPLAYER_HPP

#include <cstdint>
#include <filesystem>
#include <span>

#include "host/GestureScript.hpp"

namespace Drevik::UIKit {
class UIWindow;
}

namespace Drevik::Host {

// What a script plays on: the editor's window, a clock and the instrument. drevik ui lets time
// pass virtually, rendering the engine in step; drevik play lets it pass on the wall clock while
// the window and the audio device run.
class ScriptStage {
public:
    virtual ~ScriptStage() = default;

    virtual UIKit::UIWindow& window() = 0;
    // Lets the time pass; 0 runs what is due now. Main thread.
    virtual void pass(double seconds) = 0;
    // Whether the person closed the window, which ends the script.
    virtual bool closed() const { return false; }
    // A MIDI message from the host, for the next render call.
    virtual void sendMidi(std::span<const std::uint8_t> message) = 0;
    // A picture of the window, and the listing of its views, written to the file; throw on failure.
    virtual void writeShot(const std::filesystem::path& file) = 0;
    virtual void writeViews(const std::filesystem::path& file) = 0;
};

// Plays the script's lines in order on the stage. Gestures use the finger numbers the script
// gives, or the lowest one that is up; every finger step is followed by what falls due at that
// moment. A tap holds its finger ScriptTiming::TAP_SECONDS, a long press LONG_PRESS_SECONDS, and
// a drag moves it MOVES_PER_SECOND times a second. Throws ScriptError, with the line, when a
// query finds no view, nothing takes typing, or a file cannot be written; stops when the stage
// is closed.
void playGestureScript(const GestureScript& script, ScriptStage& stage);

}  // namespace Drevik::Host

#endif
