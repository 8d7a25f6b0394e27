/*
 * Names the entries of the defaults store in one place, so that code reading and writing a setting
 * uses the same text. The string is what identifies a stored value: renaming a constant is
 * harmless to stored data, while changing its string leaves values saved under the old one
 * unfound.
 */
#ifndef DREVIK_PLUGIN_SETTINGSKEYS_HPP
#define DREVIK_PLUGIN_SETTINGSKEYS_HPP

namespace Drevik::SettingsKey {

// The keys of the shared user defaults, as the containing application stores them too.
inline constexpr const char* bootCounter = "bootCounter";
inline constexpr const char* convertedVersion = "convertedVersion";
inline constexpr const char* curSndPresetDir = "curSndPresetDir";
inline constexpr const char* syncMethod = "syncMethod";
// This key and the next begin with a capital, unlike their constants; the lookup needs the
// string's spelling, not the constant's.
inline constexpr const char* tempo = "Tempo";
inline constexpr const char* timingShift = "TimingShift";
inline constexpr const char* midiOmni = "midiOmni";
inline constexpr const char* midiChannel = "midiChannel";
inline constexpr const char* unusedMidiInPorts = "unusedMidiInPorts";
inline constexpr const char* midiMapTakeover = "midiMapTakeover";
inline constexpr const char* sampleRate = "sampleRate";
inline constexpr const char* audioBufferSize = "audioBufferSize";
inline constexpr const char* backgroundAudio = "backgroundAudio";
// The spelling is part of the key, here and in includeMicroTunungInSoundFile below, and must stay
// as it is to match stored values.
inline constexpr const char* useProgListAsFactoryPrisetForAUv3Host = "useProgListAsFactoryPrisetForAUv3Host";
inline constexpr const char* includeArpSettingsInSoundFile = "includeArpSettingsInSoundFile";
inline constexpr const char* includeMidiMappingInSoundFile = "includeMidiMappingInSoundFile";
inline constexpr const char* includeMicroTunungInSoundFile = "includeMicroTunungInSoundFile";
inline constexpr const char* linearKnobMode = "linearKnobMode";
inline constexpr const char* keyboardSize = "keyboardSize";
inline constexpr const char* keyboardPianoLayout = "keyboardPianoLayout";
inline constexpr const char* keyboardScrollBarPos = "keyboardScrollBarPos";
inline constexpr const char* keyboardHoldMode = "keyboardHoldMode";
inline constexpr const char* popupInPluginMode = "popupInPluginMode";

}  // namespace Drevik::SettingsKey

#endif
