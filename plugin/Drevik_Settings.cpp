/*
 * Reads and writes the user settings as typed values in a key-value store that a callable supplies
 * at each access. Getters mostly go through the small read helpers, which decide what a missing
 * store or a negative number reads as. Setters go through store, which writes and then reports the
 * key to the observer, or through storeQuietly, which only writes. The constructor registers the
 * defaults before the first read, because keys never written are answered from them. Several
 * limits are applied on reading, so they also cover values that did not come through a setter.
 */
#include "plugin/Drevik_Settings.hpp"

#include <algorithm>
#include <limits>
#include <utility>

#include "platform/foundation/UIDevice.hpp"
#include "plugin/SettingsKeys.hpp"

namespace Drevik {

namespace {

using Foundation::NSUserDefaults;
using Foundation::PropertyList;
namespace Key = SettingsKey;

bool onPad() {
    return Foundation::UIDevice::currentDevice().userInterfaceIdiom() == Foundation::UIUserInterfaceIdiom::Pad;
}

// Unsigned settings are stored as integers, which a property list holds up to the signed maximum.
Drevik_Settings::NSInteger storableUnsigned(Drevik_Settings::NSUInteger value) {
    constexpr auto LARGEST = std::numeric_limits<Drevik_Settings::NSInteger>::max();
    // A plain cast of a larger value would give a negative number, which readUnsigned would answer
    // with the default; capped, it reads back as the largest signed integer.
    return value > Drevik_Settings::NSUInteger(LARGEST) ? LARGEST : Drevik_Settings::NSInteger(value);
}

}  // namespace

Drevik_Settings::Drevik_Settings() : Drevik_Settings(UserDefaultsSource()) {}

Drevik_Settings::Drevik_Settings(UserDefaultsSource userDefaults) : userDefaults_(std::move(userDefaults)) {
    // The parameter hides the method of the same name and has been moved from, so this-> is needed
    // to reach the store. Registered values answer only for keys without a stored one, so the
    // user's earlier choices survive. This must come before incBootCounter, which reads its key.
    if (auto store = this->userDefaults()) store->registerDefaults(defaultSettings());
    // The null object subscribes to changes of every defaults store, not just this one. The block
    // holds a bare pointer to this object, which is why the destructor has to unsubscribe.
    changeObservation_ = Foundation::NSNotificationCenter::defaultCenter().addObserverForName(
        Foundation::NSUserDefaultsDidChangeNotification, nullptr,
        [this](const Foundation::NSNotification& notification) { userDefaultChanged(notification); });
    // No observer can be set yet, so the write made here is reported to nobody.
    incBootCounter();
}

Drevik_Settings::~Drevik_Settings() {
    Foundation::NSNotificationCenter::defaultCenter().removeObserver(changeObservation_);
}

std::shared_ptr<NSUserDefaults> Drevik_Settings::userDefaults() const {
    // An empty callable counts as having no store, just like one that answers null, so the callers
    // below test the result before using it.
    return userDefaults_ ? userDefaults_() : nullptr;
}

// readUnsigned and unusedMidiInPorts look up their fallback here, so each key they read needs an
// entry of a fitting type in this table.
PropertyList Drevik_Settings::defaultSettings() const {
    return {
        {Key::bootCounter, 0},
        {Key::convertedVersion, 0},
        {Key::curSndPresetDir, ""},
        {Key::syncMethod, 0},
        {Key::tempo, 120.0f},
        {Key::timingShift, 0.0f},
        {Key::midiOmni, true},
        {Key::midiChannel, 0},
        {Key::unusedMidiInPorts, PropertyList::array()},
        {Key::midiMapTakeover, 0},
        {Key::sampleRate, 44100.0f},
        {Key::audioBufferSize, 512},
        {Key::backgroundAudio, false},
        {Key::useProgListAsFactoryPrisetForAUv3Host, false},
        {Key::includeArpSettingsInSoundFile, true},
        {Key::includeMidiMappingInSoundFile, false},
        {Key::includeMicroTunungInSoundFile, false},
        {Key::linearKnobMode, true},
        {Key::keyboardSize, initKeyboardSize()},
        {Key::keyboardPianoLayout, initKeyboardPianoLayout()},
        {Key::keyboardScrollBarPos, initKeyboardScrollBarPos()},
        {Key::keyboardHoldMode, 0},
        {Key::popupInPluginMode, true},
    };
}

// Both sizes lie within the 30..100 that keyboardSize enforces, so the default is read back
// unchanged.
float Drevik_Settings::initKeyboardSize() { return onPad() ? 50.0f : 45.0f; }
bool Drevik_Settings::initKeyboardPianoLayout() { return true; }
Drevik_Settings::NSUInteger Drevik_Settings::initKeyboardScrollBarPos() { return onPad() ? 2 : 1; }

bool Drevik_Settings::readBool(const char* key) const {
    const auto defaults = userDefaults();
    // Without a store this is false even where the registered default is true, as for midiOmni.
    return defaults && defaults->boolForKey(key);
}

Drevik_Settings::NSInteger Drevik_Settings::readInteger(const char* key) const {
    const auto defaults = userDefaults();
    return defaults ? defaults->integerForKey(key) : 0;
}

// A stored -1 for the audio buffer size reads as its default, 512. Without a store, readInteger
// gives 0, which passes the test, so the answer is then 0 and not the default.
Drevik_Settings::NSUInteger Drevik_Settings::readUnsigned(const char* key) const {
    const NSInteger value = readInteger(key);
    if (value >= 0) return NSUInteger(value);
    // A negative number is of the wrong type for an unsigned setting.
    return defaultSettings()[key].get<NSUInteger>();
}

float Drevik_Settings::readFloat(const char* key) const {
    const auto defaults = userDefaults();
    return defaults ? defaults->floatForKey(key) : 0.0f;
}

void Drevik_Settings::storeQuietly(const char* key, const PropertyList& value) {
    if (auto defaults = userDefaults()) {
        defaults->setObject(value, key);
        defaults->synchronize();
    }
}

// The value is written before the report, so an observer that reads the setting back during the
// call finds the new one.
void Drevik_Settings::store(const char* key, const PropertyList& value) {
    storeQuietly(key, value);
    report(key);
}

void Drevik_Settings::report(const char* key) const {
    // The pointer is loaded once, so a setObserver(nullptr) on another thread cannot make it null
    // between the test and the call.
    if (auto* target = observer()) target->onChangeSettingWithKey(key);
}

// The notification does not say which key changed, so an observer has to expect this report when
// the timing shift is still the same.
void Drevik_Settings::userDefaultChanged(const Foundation::NSNotification&) { report(Key::timingShift); }

Drevik_Settings::NSUInteger Drevik_Settings::bootCounter() const { return readUnsigned(Key::bootCounter); }

Drevik_Settings::NSUInteger Drevik_Settings::incBootCounter() {
    // A first run finds the registered 0 and stores 1. Without a store the count reads as 0, so
    // the answer is 1 each time and nothing is kept.
    const NSUInteger count = bootCounter() + 1;
    storeQuietly(Key::bootCounter, storableUnsigned(count));
    return count;
}

Drevik_Settings::NSUInteger Drevik_Settings::convertedVersion() const { return readUnsigned(Key::convertedVersion); }

void Drevik_Settings::setConvertedVersion(NSUInteger version) {
    storeQuietly(Key::convertedVersion, storableUnsigned(version));
}

std::string Drevik_Settings::curSndPresetDir() const {
    const auto defaults = userDefaults();
    return defaults ? defaults->stringForKey(Key::curSndPresetDir) : std::string();
}

void Drevik_Settings::setCurSndPresetDir(const std::string& directory) {
    storeQuietly(Key::curSndPresetDir, directory);
}

Drevik_Settings::NSUInteger Drevik_Settings::syncMethod() const { return readUnsigned(Key::syncMethod); }

void Drevik_Settings::setSyncMethod(NSUInteger method) { store(Key::syncMethod, storableUnsigned(method)); }

// The default is registered as a float, but 120 is exact in both widths and reads as 120.0.
// Without a store the tempo is 0, which a caller must allow for before dividing by it.
double Drevik_Settings::tempo() const {
    const auto defaults = userDefaults();
    return defaults ? defaults->doubleForKey(Key::tempo) : 0.0;
}

void Drevik_Settings::setTempo(double tempo) { store(Key::tempo, tempo); }

// The setter stores what it is given, so the limit is applied only here: a stored 2.5 reads as 1.
float Drevik_Settings::timingShift() const { return std::clamp(readFloat(Key::timingShift), -1.0f, 1.0f); }

// Stored without a report because the defaults-changed notification already reports this key;
// using store would tell the observer twice.
void Drevik_Settings::setTimingShift(float shift) { storeQuietly(Key::timingShift, shift); }

bool Drevik_Settings::midiOmni() const { return readBool(Key::midiOmni); }

void Drevik_Settings::setMidiOmni(bool omni) { store(Key::midiOmni, omni); }

Drevik_Settings::NSInteger Drevik_Settings::midiChannel() const {
    // A stored 20 reads as 15 and a stored -3 as 0.
    return std::clamp<NSInteger>(readInteger(Key::midiChannel), 0, 15);
}

void Drevik_Settings::setMidiChannel(NSInteger channel) { store(Key::midiChannel, channel); }

std::vector<Drevik_Settings::NSInteger> Drevik_Settings::unusedMidiInPorts() const {
    const auto defaults = userDefaults();
    if (!defaults) return {};
    PropertyList ports = defaults->arrayForKey(Key::unusedMidiInPorts);
    // An unsigned number above the signed maximum is refused, as it would not fit the result type.
    // One bad entry discards the whole list: a number followed by a string reads as the default,
    // an empty list. A list that is already empty passes.
    const auto isPort = [](const PropertyList& port) {
        return port.is_number_integer() &&
               (!port.is_number_unsigned() ||
                port.get<NSUInteger>() <= NSUInteger(std::numeric_limits<NSInteger>::max()));
    };
    // A list holding anything but port numbers is of the wrong type.
    if (!std::all_of(ports.begin(), ports.end(), isPort)) ports = defaultSettings()[Key::unusedMidiInPorts];
    return ports.get<std::vector<NSInteger>>();
}

void Drevik_Settings::setUnusedMidiInPorts(const std::vector<NSInteger>& ports) {
    store(Key::unusedMidiInPorts, ports);
}

Drevik_Settings::NSUInteger Drevik_Settings::midiMapTakeoverMode() const { return readUnsigned(Key::midiMapTakeover); }

void Drevik_Settings::setMidiMapTakeoverMode(NSUInteger mode) { store(Key::midiMapTakeover, storableUnsigned(mode)); }

// The stored rate is passed on without a range check and is 0 without a store.
float Drevik_Settings::sampleRate() const { return readFloat(Key::sampleRate); }

void Drevik_Settings::setSampleRate(float sampleRate) { store(Key::sampleRate, sampleRate); }

Drevik_Settings::NSUInteger Drevik_Settings::audioBufferSize() const { return readUnsigned(Key::audioBufferSize); }

void Drevik_Settings::setAudioBufferSize(NSUInteger frames) { store(Key::audioBufferSize, storableUnsigned(frames)); }

bool Drevik_Settings::backgroundAudio() const { return readBool(Key::backgroundAudio); }

void Drevik_Settings::setBackgroundAudio(bool enabled) { store(Key::backgroundAudio, enabled); }

bool Drevik_Settings::useProgListAsFactoryPrisetForAUv3Host() const {
    return readBool(Key::useProgListAsFactoryPrisetForAUv3Host);
}

void Drevik_Settings::setUseProgListAsFactoryPrisetForAUv3Host(bool useProgramList) {
    store(Key::useProgListAsFactoryPrisetForAUv3Host, useProgramList);
}

bool Drevik_Settings::includeArpSettingsInSoundFile() const { return readBool(Key::includeArpSettingsInSoundFile); }

void Drevik_Settings::setIncludeArpSettingsInSoundFile(bool include) {
    store(Key::includeArpSettingsInSoundFile, include);
}

bool Drevik_Settings::includeMidiMappingInSoundFile() const { return readBool(Key::includeMidiMappingInSoundFile); }

void Drevik_Settings::setIncludeMidiMappingInSoundFile(bool include) {
    store(Key::includeMidiMappingInSoundFile, include);
}

bool Drevik_Settings::includeMicroTunungInSoundFile() const { return readBool(Key::includeMicroTunungInSoundFile); }

void Drevik_Settings::setIncludeMicroTunungInSoundFile(bool include) {
    store(Key::includeMicroTunungInSoundFile, include);
}

bool Drevik_Settings::linearKnobMode() const { return readBool(Key::linearKnobMode); }

void Drevik_Settings::setLinearKnobMode(bool linear) { store(Key::linearKnobMode, linear); }

// Limited here as well as in the setter, because the store may hold a value written by other
// means. Without a store the 0 that is read becomes 30.
float Drevik_Settings::keyboardSize() const { return std::clamp(readFloat(Key::keyboardSize), 30.0f, 100.0f); }

void Drevik_Settings::setKeyboardSize(float size) { store(Key::keyboardSize, std::clamp(size, 30.0f, 100.0f)); }

bool Drevik_Settings::keyboardPianoLayout() const { return readBool(Key::keyboardPianoLayout); }

void Drevik_Settings::setKeyboardPianoLayout(bool pianoLayout) { store(Key::keyboardPianoLayout, pianoLayout); }

Drevik_Settings::NSUInteger Drevik_Settings::keyboardScrollBarPos() const {
    // Uses readInteger and not readUnsigned, so a negative number becomes 2 instead of the
    // device's default. The 0 read without a store also becomes 2, even on a device whose default
    // is 1.
    return readInteger(Key::keyboardScrollBarPos) == 1 ? 1 : 2;
}

void Drevik_Settings::setKeyboardScrollBarPos(NSUInteger position) {
    // Stores only what the getter can answer: 1 stays 1, while 0 or 7 is kept as 2.
    store(Key::keyboardScrollBarPos, position == 1 ? 1 : 2);
}

// A negative stored number falls back to 0; there is no upper limit, so a caller must cope with
// modes it does not know.
Drevik_Settings::NSUInteger Drevik_Settings::keyboardHoldMode() const { return readUnsigned(Key::keyboardHoldMode); }

void Drevik_Settings::setKeyboardHoldMode(NSUInteger mode) { store(Key::keyboardHoldMode, storableUnsigned(mode)); }

bool Drevik_Settings::popupInPluginMode() const { return readBool(Key::popupInPluginMode); }

void Drevik_Settings::setPopupInPluginMode(bool popup) { store(Key::popupInPluginMode, popup); }

}  // namespace Drevik
