#ifndef DREVIK_PLUGIN_SETTINGS_HPP
#define DREVIK_PLUGIN_SETTINGS_HPP

#include "plugin/Drevik_Settings.hpp"

namespace Drevik {

// The product's settings, kept in the defaults store shared with the containing application.
class Settings : public Drevik_Settings {
public:
    Settings();
};

}  // namespace Drevik

#endif
