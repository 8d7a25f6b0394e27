/*
 * Ties the framework's view controller to the product's Core, and makes one only when the
 * requested class name equals the registered name exactly.
 */
#include "plugin/AudioUnitViewController.hpp"

#include "plugin/Core.hpp"

namespace Drevik {

std::shared_ptr<Drevik_Core> AudioUnitViewController::createCore() { return Drevik_Core::create<Core>(); }

std::shared_ptr<Drevik_Plugin_AUViewController> instantiateExtensionPrincipalClass(const std::string& className) {
    if (className != kExtensionPrincipalClassName) return nullptr;
    return Drevik_Plugin_AUViewController::instantiate<AudioUnitViewController>();
}

}  // namespace Drevik
