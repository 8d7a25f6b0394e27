#include "host/EngineConfiguration.hpp"

#include "plugin/Shared_Information.hpp"

namespace Drevik::Host {

iSynthAudioEngine::Config renderingEngineConfig() {
    const std::string resources = Shared_Information::frameworkResourcePath();
    iSynthAudioEngine::Config config;
    config.soundPresetName = "Sound Presets";
    config.soundPresetExtension = "cendrova_snd";
    config.soundPresetFactoryDirectory = Shared_Information::soundFactoryDataDirectoryPath();
    config.arpeggiatorName = "Arpeggiator";
    config.arpeggiatorExtension = "drevik_arp";
    config.midiMappingName = "MIDI Mapping";
    config.midiMappingExtension = "cendrova_midi";
    config.microTuningName = "Microtuning";
    config.microTuningExtension = "drevik_tng";
    config.sampleName = "Sample";
    config.sampleExtension = "wav";
    config.sampleDirectory = resources.empty() ? "" : resources + "/Data/Sample";
    config.waveTableName = "Wave Table";
    config.waveTableExtension = "wtbl";
    config.waveTableDirectory = resources.empty() ? "" : resources + "/Data/WaveTable";
    return config;
}

}  // namespace Drevik::Host
