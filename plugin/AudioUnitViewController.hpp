#ifndef DREVIK_PLUGIN_AUDIOUNITVIEWCONTROLLER_HPP
#define DREVIK_PLUGIN_AUDIOUNITVIEWCONTROLLER_HPP

#include <memory>
#include <string>

#include "plugin/Drevik_Plugin_AUViewController.hpp"

namespace Drevik {

// The extension's view controller: the framework's, over the product's core.
class AudioUnitViewController : public Drevik_Plugin_AUViewController {
protected:
    std::shared_ptr<Drevik_Core> createCore() override;
};

// The name of the extension's principal class, as its packaging registers it.
inline constexpr const char* kExtensionPrincipalClassName = "AudioUnitViewController";

// The extension's entry point: what a host calls, with the principal class name the extension
// registers, to load it. A new view controller of that class with its core (made as from the
// extension's interface file), ready to be asked for the audio unit; none for any other name.
// Main thread.
std::shared_ptr<Drevik_Plugin_AUViewController> instantiateExtensionPrincipalClass(const std::string& className);

}  // namespace Drevik

#endif
