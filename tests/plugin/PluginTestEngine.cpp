/*
 * Gives the test engine its library and lets that library report each move, after storing the
 * place, to whoever observes it.
 */
#include "tests/plugin/PluginTestEngine.hpp"

#include <memory>

namespace Drevik::Test {

bool PlaceOnlyLibrary::changeDirectory(const std::string& place) {
    place_ = place;
    if (observer_ != nullptr) observer_->didChangeDirectory(this, place_);
    return true;
}

PluginTestEngine::PluginTestEngine() : iAudioEngine(0, 2) {
    setPresetDocFileManagers(std::make_unique<PlaceOnlyLibrary>(this), nullptr);
}

}  // namespace Drevik::Test
