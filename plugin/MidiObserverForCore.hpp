#ifndef DREVIK_PLUGIN_MIDIOBSERVERFORCORE_HPP
#define DREVIK_PLUGIN_MIDIOBSERVERFORCORE_HPP

#include "engine/iAudioEngine.hpp"

namespace Drevik {

class CoreEventDelivery;

// Queues the engine's processed MIDI (its base does, on the render thread); its dispatch hands
// each message to the core on the main thread.
class MidiObserverForCore : public iAudioEngine::MidiObserver {
public:
    explicit MidiObserverForCore(CoreEventDelivery& core) : core_(core) {}

    void receiveMidi(const MidiMessage& message) override;

private:
    CoreEventDelivery& core_;
};

}  // namespace Drevik

#endif
