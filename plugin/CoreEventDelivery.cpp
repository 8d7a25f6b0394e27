/*
 * Moves engine events to the screens in two steps: the adapters registered in the constructor
 * collect them, and onTimer makes each adapter hand its events back to the matching method here,
 * which calls the registered observers. Setting changes have no adapter and go to their observers
 * at once.
 */
#include "plugin/CoreEventDelivery.hpp"

#include "engine/iAudioEngine.hpp"
#include "plugin/Drevik_Settings.hpp"

namespace Drevik {

CoreEventDelivery::CoreEventDelivery(iAudioEngine& engine, Drevik_Settings* settings)
    : engine_(engine), settings_(settings) {
    engine_.parameterManager().addObserver(&paramObserver_);
    engine_.addMidiNoteObserver(&midiObserver_);
    engine_.addNotificationObserver(&audioEngineObserver_);
}

// Uses the engine, which must therefore outlive this object; the core declares its engine before
// its delivery, so the delivery is destroyed first.
CoreEventDelivery::~CoreEventDelivery() { engine_.parameterManager().removeObserver(&paramObserver_); }

void CoreEventDelivery::onTimer() {
    paramObserver_.dispatch();
    midiObserver_.dispatch();
    audioEngineObserver_.dispatch();
}

void CoreEventDelivery::didChangeParam(const Parameter* parameter, ParameterObserver::Token originatorToken) {
    paramObservers_.forEach(
        [&](Drevik_ParamObserver& observer) { observer.didChangeParam(parameter, originatorToken); });
}

void CoreEventDelivery::receiveMidi(const MidiMessage& message) {
    midiObservers_.forEach([&](Drevik_Midi_Observer& observer) { observer.receiveMidi(message); });
}

void CoreEventDelivery::receiveAudioEngineNotificationWithID(int notificationID, int param) {
    audioEngineObservers_.forEach([&](Drevik_AudioEngine_Observer& observer) {
        observer.receiveAudioEngineNotificationWithID(notificationID, param);
    });
    // Other notifications end here, once the observers have heard them; only a directory change
    // has something to store.
    if (notificationID != static_cast<int>(iAudioEngine::NotificationID::SOUND_PRESET_DIRECTORY_CHANGED)) return;
    const auto* library = engine_.soundPresetFileManager();
    if (settings_ != nullptr && library != nullptr) settings_->setCurSndPresetDir(library->currentDirectory());
}

void CoreEventDelivery::onChangeSettingWithKey(const std::string& key) {
    settingsObservers_.forEach([&](Drevik_Setting_Observer& observer) { observer.onChangeSettingWithKey(key); });
}

}  // namespace Drevik
