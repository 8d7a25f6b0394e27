/*
 * Forwards each engine notification to the core as a plain int id, its value unchanged.
 */
#include "plugin/AudioEngineObserverForCore.hpp"

#include "plugin/CoreEventDelivery.hpp"

namespace Drevik {

void AudioEngineObserverForCore::receiveAudioEngineNotification(iAudioEngine::NotificationID id, int value) {
    core_.receiveAudioEngineNotificationWithID(static_cast<int>(id), value);
}

}  // namespace Drevik
