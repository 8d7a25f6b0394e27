/*
 * Loads the instrument through its extension entry point, holds shared ownership of the view
 * controller and unit that come out, and restores saved state with a way back when the engine
 * refuses it. Construction goes from controller to unit to posted work, and destruction takes the
 * reverse path. Both rely on the main run loop being advanced at set points.
 */
#include "hosting/HostedInstrument.hpp"

#include <stdexcept>

#include "platform/foundation/NSRunLoop.hpp"
#include "plugin/AudioUnitViewController.hpp"
#include "plugin/Core.hpp"

namespace Drevik::Hosting {

void runMainThread(double seconds) { Foundation::NSRunLoop::mainRunLoop().advance(seconds); }

HostedInstrument::HostedInstrument() {
    viewController_ = instantiateExtensionPrincipalClass(kExtensionPrincipalClassName);
    if (!viewController_) throw std::runtime_error("the instrument's extension cannot be loaded");
    Foundation::NSError error;
    // The cast gives null both when no unit came back and when it is of another class, so the
    // check below covers both cases.
    unit_ = std::dynamic_pointer_cast<Drevik_iOS_AudioUnit>(
        viewController_->createAudioUnitWithComponentDescription(Drevik_iOS_AudioUnit::COMPONENT_DESCRIPTION, &error));
    if (!unit_) throw std::runtime_error("the instrument has no audio unit: " + error.localizedDescription);
    // What the request posted (presenting the view) runs as on a host's main thread.
    runMainThread(0.0);
}

// Waiting work runs while both objects are still held, the unit is let go before the controller
// that made it, and the last pass runs what letting go has posted.
HostedInstrument::~HostedInstrument() {
    runMainThread(0.0);
    unit_.reset();
    viewController_.reset();
    runMainThread(0.0);
}

Cendrova::AudioEngine& HostedInstrument::engine() const {
    return static_cast<const Core&>(*viewController_->core()).productEngine();
}

SavedStateProblem restoreSavedState(Drevik_iOS_AudioUnit& unit, const Foundation::PropertyList& state) {
    const auto engineState = state.is_object() ? state.find(Drevik_iOS_AudioUnit::kStateKey) : state.end();
    if (engineState == state.end() || !engineState->is_string()) return SavedStateProblem::NOT_A_STATE;
    const auto& description = Drevik_iOS_AudioUnit::COMPONENT_DESCRIPTION;
    for (const auto& [key, ours] :
         {std::pair{"type", description.componentType}, std::pair{"subtype", description.componentSubType},
          std::pair{"manufacturer", description.componentManufacturer}}) {
        // A missing key is accepted; a key that is present must hold an unsigned number equal to
        // ours, so text or a negative number counts as another unit.
        const auto found = state.find(key);
        if (found != state.end() && !(found->is_number_unsigned() && found->get<std::uint64_t>() == ours)) {
            return SavedStateProblem::ANOTHER_UNIT;
        }
    }
    // The engine may have taken part of the text before it found what it cannot read.
    const Foundation::PropertyList before = unit.fullState();
    if (unit.restoreFullState(state)) return SavedStateProblem::NONE;
    unit.restoreFullState(before);
    return SavedStateProblem::UNREADABLE;
}

}  // namespace Drevik::Hosting
