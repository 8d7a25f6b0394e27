#ifndef DREVIK_PLUGIN_AUDIOENGINEOBSERVERFORCORE_HPP
#define DREVIK_PLUGIN_AUDIOENGINEOBSERVERFORCORE_HPP

#include "engine/iAudioEngine.hpp"

namespace Drevik {

class CoreEventDelivery;

// Queues the engine's notifications (its base does, on any thread); its dispatch hands each one
// to the core on the main thread.
class AudioEngineObserverForCore : public iAudioEngine::NotificationObserver {
public:
    explicit AudioEngineObserverForCore(CoreEventDelivery& core) : core_(core) {}

    void receiveAudioEngineNotification(iAudioEngine::NotificationID id, int value) override;

private:
    CoreEventDelivery& core_;
};

}  // namespace Drevik

#endif
