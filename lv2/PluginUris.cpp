/*
 * Derives a factory sound's preset URI from its name, byte by byte: "Bass 01" ends in
 * "/presets/Bass_01".
 */
#include "lv2/PluginUris.hpp"

namespace Drevik::Lv2 {

std::string presetUri(const std::string& name) {
    std::string uri = std::string(PLUGIN_URI) + "/presets/";
    for (const char c : name) {
        // Written-out ranges keep the result independent of the locale.
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        uri += plain ? c : '_';
    }
    return uri;
}

}  // namespace Drevik::Lv2
