#ifndef DREVIK_HOSTING_HOSTEDINSTRUMENT_HPP
#define DREVIK_HOSTING_HOSTEDINSTRUMENT_HPP

#include <memory>

#include "platform/foundation/FoundationTypes.hpp"
#include "plugin/Drevik_iOS_AudioUnit.hpp"
#include "plugin/Drevik_Plugin_AUViewController.hpp"
#include "synth/cendrova/AudioEngine.hpp"

namespace Drevik::Hosting {

// The instrument loaded as a host loads it: the extension's entry point makes the view
// controller by its principal class name (and with it the core and the engine), then the view
// controller is asked for the audio unit, which replays the settings and loads the start-up
// sound. Main thread; what the loading posted has run when the constructor returns, and the main
// queue is drained when it goes. Throws std::runtime_error with a one-line message.
class HostedInstrument {
public:
    HostedInstrument();
    ~HostedInstrument();
    HostedInstrument(const HostedInstrument&) = delete;
    HostedInstrument& operator=(const HostedInstrument&) = delete;

    Drevik_iOS_AudioUnit& audioUnit() const { return *unit_; }
    Drevik_Plugin_AUViewController& viewController() const { return *viewController_; }
    // The view controller's engine.
    Cendrova::AudioEngine& engine() const;

private:
    std::shared_ptr<Drevik_Plugin_AUViewController> viewController_;
    std::shared_ptr<Drevik_iOS_AudioUnit> unit_;
};

// Why a saved state was not taken.
enum class SavedStateProblem {
    NONE,
    NOT_A_STATE,   // not a dictionary with the instrument's engine text
    ANOTHER_UNIT,  // the state of another component
    UNREADABLE,    // engine text the instrument does not read
};

// A state dictionary as a host keeps it (the unit's fullState) into the unit. A state that is
// refused changes nothing: the unit gets back the state it had before. Host thread.
SavedStateProblem restoreSavedState(Drevik_iOS_AudioUnit& unit, const Foundation::PropertyList& state);

// Runs what the main thread has waiting: posted work and the timers due after that much time.
void runMainThread(double seconds);

}  // namespace Drevik::Hosting

#endif
