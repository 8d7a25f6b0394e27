/*
 * Builds one core and keeps its engine in step with its settings. init makes the engine, the
 * settings, the event delivery and the timer in that order, because the delivery needs the first
 * two and a tick needs the delivery. A setting change enters through onChangeSettingWithKey, which
 * updates the engine on the calling thread and passes the key to the screens on the main thread;
 * applySettings sends the start-up keys down the same path. didFinishCreateAudioIO separately
 * gives the engine its first sound.
 */
#include "plugin/Drevik_Core.hpp"

#include <algorithm>
#include <boost/filesystem/path.hpp>
#include <cstdint>
#include <limits>

#include "engine/Filesystem.hpp"
#include "engine/iAudioEngine.hpp"
#include "engine/iAudioIO.hpp"
#include "engine/PresetDocFileManager.hpp"
#include "platform/foundation/Dispatch.hpp"
#include "platform/foundation/NSBundle.hpp"
#include "platform/foundation/NSThread.hpp"
#include "plugin/RotaryKnobControlType.hpp"
#include "plugin/SettingsKeys.hpp"
#include "synth/iSynthAudioEngine.hpp"

namespace Drevik {

namespace {

namespace Key = SettingsKey;

// The keys the engine takes at start-up, in the order they are applied.
constexpr const char* kReplayedKeys[] = {
    Key::syncMethod,
    Key::tempo,
    Key::timingShift,
    Key::midiChannel,
    Key::unusedMidiInPorts,
    Key::midiMapTakeover,
    Key::backgroundAudio,
    Key::includeArpSettingsInSoundFile,
    Key::includeMidiMappingInSoundFile,
    Key::includeMicroTunungInSoundFile,
    Key::linearKnobMode,
    Key::keyboardSize,
    Key::keyboardPianoLayout,
    Key::keyboardScrollBarPos,
    Key::keyboardHoldMode,
    Key::popupInPluginMode,
};

// A value that is not text, such as a number, reads as an empty string instead of failing the
// conversion.
std::string bundleText(const char* key) {
    const Foundation::PropertyList value = Foundation::NSBundle::mainBundle().objectForInfoDictionaryKey(key);
    return value.is_string() ? value.get<std::string>() : std::string();
}

}  // namespace

Drevik_Core::Drevik_Core() = default;

Drevik_Core::~Drevik_Core() {
    // The run loop can hold a scheduled timer too, so releasing the pointer alone need not stop
    // it. Both checks here cover a core whose init ended early for want of an engine.
    if (timer_) timer_->invalidate();
    // The settings hold this core as a plain observer pointer, which must not be called once
    // destruction has begun.
    if (settings_) settings_->setObserver(nullptr);
}

bool Drevik_Core::init() {
    audioEngine_ = createAudioEngine();
    if (!audioEngine_) return false;
    settings_ = createSettings();
    if (!settings_) settings_ = std::make_unique<Drevik_Settings>();
    settings_->setObserver(this);
    delivery_ = std::make_unique<CoreEventDelivery>(*audioEngine_, settings_.get());
    if (iPresetDocFileManager* library = audioEngine_->soundPresetFileManager()) {
        // Returns to the directory that CoreEventDelivery stored in the settings at the last
        // directory change.
        library->changeDirectory(settings_->curSndPresetDir());
    }
    timer_ = Foundation::NSTimer::scheduledTimerWithTimeInterval(
        timerInterval(), true, [core = weak_from_this()](Foundation::NSTimer&) {
            // The lock keeps the core alive for the whole tick, even if an observer drops the last
            // outside reference; once the core is gone, a late tick does nothing.
            if (const std::shared_ptr<Drevik_Core> alive = core.lock()) alive->onTimer();
        });
    return true;
}

std::shared_ptr<UIKit::UIViewController> Drevik_Core::mainViewController() {
    // A null answer is not remembered, so a factory set later still takes effect at the next
    // request.
    if (!mainViewController_) mainViewController_ = createMainViewController();
    return mainViewController_;
}

bool Drevik_Core::isPlugin() const {
    const iAudioIO* audioIO = audioEngine_->audioIO();
    return audioIO != nullptr && audioIO->isPlugin();
}

unsigned Drevik_Core::subViewControllerStyle() const {
    if (!isPlugin()) return 0;
    return settings_->popupInPluginMode() ? 0 : 1;
}

std::string Drevik_Core::productName() const { return bundleText("CFBundleDisplayName"); }
std::string Drevik_Core::productVersion() const { return bundleText("CFBundleShortVersionString"); }
std::string Drevik_Core::productBuildNumber() const { return bundleText("CFBundleVersion"); }
std::string Drevik_Core::productManufacture() const { return "Drevik Audio"; }
std::string Drevik_Core::productCopyrightYear() const { return "2019-2025"; }
std::string Drevik_Core::productURL() const { return "https://drevik.example.org"; }
std::string Drevik_Core::productMailAddress() const { return "support@drevik.example.org"; }

void Drevik_Core::applySettings() {
    // midiOmni is not in the list because applying midiChannel reads both settings.
    for (const char* key : kReplayedKeys) onChangeSettingWithKey(key);
}

void Drevik_Core::onChangeSettingWithKey(const std::string& key) {
    // The engine comes first, so a screen that reads the engine when it hears of the key finds the
    // new value, even when it is called at once.
    applySettingToEngine(key);
    tellSettingsObservers(key);
}

void Drevik_Core::tellSettingsObservers(const std::string& key) {
    if (Foundation::NSThread::isMainThread()) {
        delivery_->onChangeSettingWithKey(key);
        return;
    }
    // The key is copied because the caller's string may be gone when the block runs. The weak
    // reference lets the core be destroyed while the block waits, in which case the block does
    // nothing.
    Foundation::dispatch_async(Foundation::dispatch_get_main_queue(), [core = weak_from_this(), key] {
        if (const std::shared_ptr<Drevik_Core> alive = core.lock()) alive->delivery_->onChangeSettingWithKey(key);
    });
}

PresetDocFileManager* Drevik_Core::soundPresetLibrary() const {
    return dynamic_cast<PresetDocFileManager*>(audioEngine_->soundPresetFileManager());
}

void Drevik_Core::applySettingToEngine(const std::string& key) {
    iAudioEngine& engine = *audioEngine_;
    const Drevik_Settings& settings = *settings_;
    // Without an audio I/O, the sync method and tempo are skipped and not kept for later, so their
    // keys must be applied again once it exists.
    iAudioIO* audioIO = engine.audioIO();
    if (key == Key::syncMethod) {
        const auto method = settings.syncMethod();
        if (audioIO != nullptr) {
            // Stored values 1 to 3 convert directly; anything else, such as 0 or 7, falls back to
            // INTERNAL, so the cast never produces a value outside that range.
            audioIO->setSyncMethod(method >= 1 && method <= 3 ? static_cast<SyncMethod>(method) : SyncMethod::INTERNAL);
        }
    } else if (key == Key::tempo) {
        if (audioIO != nullptr) audioIO->proposeBpm(settings.tempo());
    } else if (key == Key::timingShift) {
        engine.setTimingShift(settings.timingShift());
    } else if (key == Key::midiOmni || key == Key::midiChannel) {
        // Either key recomputes both channels, since the omni switch overrides the stored channel.
        applyMidiChannels();
    } else if (key == Key::midiMapTakeover) {
        engine.midiParamMapper().setTakeOverMode(settings.midiMapTakeoverMode() != 0
                                                     ? MidiParamMapper::TakeOverMode::PICK_UP
                                                     : MidiParamMapper::TakeOverMode::JUMP);
    } else if (key == Key::useProgListAsFactoryPrisetForAUv3Host) {
        if (PresetDocFileManager* library = soundPresetLibrary()) {
            library->setUseProgListAsFactoryPrisetForAUv3Host(settings.useProgListAsFactoryPrisetForAUv3Host());
        }
    } else if (key == Key::includeArpSettingsInSoundFile) {
        includeInSoundDocuments(SerializeWhat::ARPEGGIATOR, settings.includeArpSettingsInSoundFile());
    } else if (key == Key::includeMidiMappingInSoundFile) {
        includeInSoundDocuments(SerializeWhat::MIDI_MAPPING, settings.includeMidiMappingInSoundFile());
    } else if (key == Key::includeMicroTunungInSoundFile) {
        includeInSoundDocuments(SerializeWhat::MICRO_TUNING, settings.includeMicroTunungInSoundFile());
    } else if (key == Key::linearKnobMode) {
        RotaryKnobControlType::setControlTypeToLinear(settings.linearKnobMode());
    } else if (key == Key::keyboardHoldMode) {
        if (auto* synth = dynamic_cast<iSynthAudioEngine*>(&engine)) {
            // Limits the value before narrowing it: where the setting is 64 bits wide, 4294967296
            // would otherwise become 0, while here it becomes 4294967295.
            const auto mode = std::min<Drevik_Settings::NSUInteger>(settings.keyboardHoldMode(),
                                                                    std::numeric_limits<std::uint32_t>::max());
            // The atomic store lets another thread read the mode while it changes. Relaxed order
            // is enough for a single number that announces no other data.
            synth->keyboardHoldMode.store(static_cast<std::uint32_t>(mode), std::memory_order_relaxed);
        }
    }
    // Every other key belongs to the screens or to a standalone application alone.
}

void Drevik_Core::applyMidiChannels() {
    iAudioEngine& engine = *audioEngine_;
    // A plug-in gets its host's MIDI on every channel and sends on the first.
    if (isPlugin()) {
        engine.setMidiInChannel(-1);
        engine.setMidiOutChannel(0);
        return;
    }
    // Omni is written as -1, which is no valid output channel, so the output is raised to 0. With
    // omni off and channel 5 stored, both become 5; with omni on, input is -1 and output 0.
    const int inChannel = settings_->midiOmni() ? -1 : static_cast<int>(settings_->midiChannel());
    engine.setMidiInChannel(inChannel);
    engine.setMidiOutChannel(std::max(inChannel, 0));
}

void Drevik_Core::includeInSoundDocuments(SerializeWhat part, bool include) {
    PresetDocFileManager* library = soundPresetLibrary();
    if (library == nullptr) return;
    const SerializeWhat what = library->serializeWhat();
    // Changes only the given part and writes the rest back as read: switching MIDI_MAPPING off
    // leaves an ARPEGGIATOR choice in place. Each include setting can thus be applied alone and in
    // any order.
    library->setSerializeWhat(include ? (what | part) : (what & ~part));
}

void Drevik_Core::didFinishCreateAudioIO(iAudioIO* /*audioIO*/, iAudioEngine* engine, Drevik_Settings* /*settings*/,
                                         bool /*isPlugin*/) {
    if (engine == nullptr) return;
    // The library comes from the engine passed in, not from the core's own member, and may be
    // null; both outcomes below allow for that.
    PresetDocFileManager* library = dynamic_cast<PresetDocFileManager*>(engine->soundPresetFileManager());
    if (const std::optional<std::string> path = defaultSoundPresetPath()) {
        const auto [read, text] = filesystem::readTextFromFile(*path, true);
        // Deserialising is tried only on text that was read. Success returns early; failure of
        // either step falls through to the plain initialisation below.
        if (read && engine->deserialize(SerializeWhat::FULL_STATE, text, SerializeWhere::FILE)) {
            // The text went straight to the engine, so the library is given the name here: the
            // file name without its folder and last extension, "Warm.v2" for
            // "Warm.v2.cendrova_snd".
            if (library != nullptr) library->setPresetName(boost::filesystem::path(*path).stem().string());
            return;
        }
    }
    if (library != nullptr) {
        library->initialize();
    } else {
        // With no document library to do it, the engine resets its sound preset itself.
        engine->initialize(SerializeWhat::SOUND_PRESET, SerializeWhere::FILE);
    }
}

}  // namespace Drevik
