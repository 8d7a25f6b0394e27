#ifndef DREVIK_LV2_PLUGINURIS_HPP
#define DREVIK_LV2_PLUGINURIS_HPP

#include <string>

namespace Drevik::Lv2 {

// The names the bundle gives the plug-in, its presets and its state.
inline constexpr const char* PLUGIN_URI = "https://drevik.example.org/plugins/drevik";
// The editor, an X11 UI in the plug-in's own binary.
inline constexpr const char* UI_URI = "https://drevik.example.org/plugins/drevik#editor";
// The audio unit's full state dictionary, as JSON text.
inline constexpr const char* STATE_URI = "https://drevik.example.org/plugins/drevik#state";
// The name of a factory sound to load, as presets carry it.
inline constexpr const char* FACTORY_PRESET_URI = "https://drevik.example.org/plugins/drevik#factoryPreset";

// A factory sound's preset: the plug-in's URI, "/presets/" and the name with every character but
// letters and digits as "_".
std::string presetUri(const std::string& name);

}  // namespace Drevik::Lv2

#endif
