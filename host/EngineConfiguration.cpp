/*
 * Starts from the document kinds in Core and fills in three directories found through
 * Shared_Information.
 */
#include "host/EngineConfiguration.hpp"

#include "plugin/Core.hpp"
#include "plugin/Shared_Information.hpp"

namespace Drevik::Host {

iSynthAudioEngine::Config renderingEngineConfig() {
    const std::string resources = Shared_Information::frameworkResourcePath();
    iSynthAudioEngine::Config config = Core::documentKinds();
    config.soundPresetFactoryDirectory = Shared_Information::soundFactoryDataDirectoryPath();
    // Without a resource path the directory stays empty; appending would yield the absolute path
    // /Data/Sample.
    config.sampleDirectory = resources.empty() ? "" : resources + "/Data/Sample";
    config.waveTableDirectory = resources.empty() ? "" : resources + "/Data/WaveTable";
    return config;
}

}  // namespace Drevik::Host
