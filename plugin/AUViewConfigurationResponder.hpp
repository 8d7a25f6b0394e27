#ifndef DREVIK_PLUGIN_AUVIEWCONFIGURATIONRESPONDER_HPP
#define DREVIK_PLUGIN_AUVIEWCONFIGURATIONRESPONDER_HPP

#include <vector>

#include "platform/audiounit/AUAudioUnitTypes.hpp"
#include "platform/foundation/FoundationTypes.hpp"

namespace Drevik {

// What the audio unit asks of the view controller that requested it: which of the host's view
// configurations the view accepts, and the host's choice. The view controller adopts it.
class AUViewConfigurationResponder {
public:
    virtual ~AUViewConfigurationResponder() = default;

    virtual Foundation::NSIndexSet supportedViewConfigurations(
        const std::vector<AudioUnit::AUAudioUnitViewConfiguration>& availableViewConfigurations) = 0;
    virtual void selectViewConfiguration(const AudioUnit::AUAudioUnitViewConfiguration& viewConfiguration) = 0;
};

}  // namespace Drevik

#endif
