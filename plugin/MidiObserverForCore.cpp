/*
 * Passes each dispatched MIDI message on to the core unchanged.
 */
#include "plugin/MidiObserverForCore.hpp"

#include "plugin/CoreEventDelivery.hpp"

namespace Drevik {

void MidiObserverForCore::receiveMidi(const MidiMessage& message) { core_.receiveMidi(message); }

}  // namespace Drevik
