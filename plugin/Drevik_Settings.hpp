#ifndef DREVIK_PLUGIN_DREVIK_SETTINGS_HPP
#define DREVIK_PLUGIN_DREVIK_SETTINGS_HPP

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/NSNotificationCenter.hpp"
#include "platform/foundation/NSUserDefaults.hpp"
#include "plugin/ObserverProtocols.hpp"

namespace Drevik {

// Typed access to the user settings in a user-defaults store. Every setter stores its value,
// writes the store's file at once and tells the observer (the core) the key, except the setters
// of the timing shift, the sound-preset place and the converted version. Any change of any
// defaults store is told to the observer as "TimingShift", so the timing shift reaches the core
// that way, on the thread that wrote.
//
// Every access asks for the store anew. A value of the wrong type in the store reads as its
// default; some keys are brought into range when read (see the getters). Without a store every
// read starts from zero and nothing is stored, but setters still tell the observer.
class Drevik_Settings {
public:
    using NSInteger = Foundation::NSInteger;
    using NSUInteger = Foundation::NSUInteger;
    using UserDefaultsSource = std::function<std::shared_ptr<Foundation::NSUserDefaults>()>;

    // Registers the defaults on the store, listens for changes of the defaults and counts one boot.
    Drevik_Settings();
    explicit Drevik_Settings(UserDefaultsSource userDefaults);
    virtual ~Drevik_Settings();
    Drevik_Settings(const Drevik_Settings&) = delete;
    Drevik_Settings& operator=(const Drevik_Settings&) = delete;

    std::shared_ptr<Foundation::NSUserDefaults> userDefaults() const;

    // Not owned; the owner clears it before the observer goes away.
    Drevik_Setting_Observer* observer() const { return observer_.load(std::memory_order_acquire); }
    void setObserver(Drevik_Setting_Observer* observer) { observer_.store(observer, std::memory_order_release); }

    // Made afresh at each call, with the device-dependent keyboard defaults below.
    Foundation::PropertyList defaultSettings() const;
    static float initKeyboardSize();               // 50 on a pad, else 45
    static bool initKeyboardPianoLayout();         // YES
    static NSUInteger initKeyboardScrollBarPos();  // 2 (top) on a pad, else 1 (bottom)

    NSUInteger bootCounter() const;
    // Stores and writes the count plus one, and answers it.
    NSUInteger incBootCounter();

    NSUInteger convertedVersion() const;
    void setConvertedVersion(NSUInteger version);
    std::string curSndPresetDir() const;
    void setCurSndPresetDir(const std::string& directory);

    NSUInteger syncMethod() const;
    void setSyncMethod(NSUInteger method);
    double tempo() const;
    void setTempo(double tempo);
    float timingShift() const;  // -1..1
    void setTimingShift(float shift);

    bool midiOmni() const;
    void setMidiOmni(bool omni);
    NSInteger midiChannel() const;  // 0..15; the setter stores what it is given
    void setMidiChannel(NSInteger channel);
    std::vector<NSInteger> unusedMidiInPorts() const;
    void setUnusedMidiInPorts(const std::vector<NSInteger>& ports);
    NSUInteger midiMapTakeoverMode() const;
    void setMidiMapTakeoverMode(NSUInteger mode);

    float sampleRate() const;
    void setSampleRate(float sampleRate);
    NSUInteger audioBufferSize() const;
    void setAudioBufferSize(NSUInteger frames);
    bool backgroundAudio() const;
    void setBackgroundAudio(bool enabled);

    bool useProgListAsFactoryPrisetForAUv3Host() const;
    void setUseProgListAsFactoryPrisetForAUv3Host(bool useProgramList);
    bool includeArpSettingsInSoundFile() const;
    void setIncludeArpSettingsInSoundFile(bool include);
    bool includeMidiMappingInSoundFile() const;
    void setIncludeMidiMappingInSoundFile(bool include);
    bool includeMicroTunungInSoundFile() const;
    void setIncludeMicroTunungInSoundFile(bool include);

    bool linearKnobMode() const;
    void setLinearKnobMode(bool linear);
    float keyboardSize() const;  // 30..100, and the setter stores it so
    void setKeyboardSize(float size);
    bool keyboardPianoLayout() const;
    void setKeyboardPianoLayout(bool pianoLayout);
    NSUInteger keyboardScrollBarPos() const;  // 1 (bottom) or 2 (top), and the setter stores it so
    void setKeyboardScrollBarPos(NSUInteger position);
    NSUInteger keyboardHoldMode() const;
    void setKeyboardHoldMode(NSUInteger mode);
    bool popupInPluginMode() const;
    void setPopupInPluginMode(bool popup);

    // The defaults-changed notification: reports "TimingShift" whatever changed.
    void userDefaultChanged(const Foundation::NSNotification& notification);

private:
    bool readBool(const char* key) const;
    NSInteger readInteger(const char* key) const;
    NSUInteger readUnsigned(const char* key) const;
    float readFloat(const char* key) const;

    // Stores the value and writes the file (non-finite numbers are not stored); store() then
    // reports the key.
    void storeQuietly(const char* key, const Foundation::PropertyList& value);
    void store(const char* key, const Foundation::PropertyList& value);
    void report(const char* key) const;

    const UserDefaultsSource userDefaults_;
    std::atomic<Drevik_Setting_Observer*> observer_{nullptr};
    Foundation::ObserverToken changeObservation_ = 0;
};

}  // namespace Drevik

#endif
