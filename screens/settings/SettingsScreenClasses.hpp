#ifndef DREVIK_SCREENS_SETTINGS_SETTINGSSCREENCLASSES_HPP
#define DREVIK_SCREENS_SETTINGS_SETTINGSSCREENCLASSES_HPP

namespace Drevik {

namespace UIKit {
class UIClassRegistry;
}

// Registers the settings screen, its panel bases and its thirty panels, and the micro-tuning
// editor with its rows, base classes first.
void registerSettingsScreenClasses(UIKit::UIClassRegistry& registry);

}  // namespace Drevik

#endif
