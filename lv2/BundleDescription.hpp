#ifndef DREVIK_LV2_BUNDLEDESCRIPTION_HPP
#define DREVIK_LV2_BUNDLEDESCRIPTION_HPP

#include <string>
#include <utility>
#include <vector>

#include "lv2/ControlPort.hpp"

namespace Drevik::Lv2 {

// The plug-in's binary inside its bundle. The bundle is laid out as an installed program is, the
// binary under lib/ beside share/drevik, so the instrument finds its resources there.
inline constexpr const char* BINARY_IN_BUNDLE = "lib/drevik.so";

// A factory sound as a preset: its name and the values of the ports the sound sets.
struct FactoryPreset {
    std::string name;
    std::vector<std::pair<std::string, float>> portValues;  // symbol, value in the port's units
};

// The bundle's Turtle files. manifest.ttl names the plug-in and its editor with their binary, the
// same for both, and each preset.
std::string manifestTurtle(const std::vector<FactoryPreset>& presets);
// drevik.ttl: the plug-in with its features, extensions and ports, and the editor with the features
// it needs of a host.
std::string pluginTurtle(const std::vector<ControlPort>& controls);
// presets.ttl: each factory sound with its port values and its name as state, which loads it
// through the audio unit's factory presets.
std::string presetsTurtle(const std::vector<FactoryPreset>& presets);

}  // namespace Drevik::Lv2

#endif
