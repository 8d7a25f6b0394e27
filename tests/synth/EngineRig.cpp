/*
 * Supplies the engine tests with a configuration whose folders exist on disk and with a way to
 * pick one kind of notification out of those received. The folders lie below a root given by the
 * caller, so engines with different roots keep their documents apart.
 */
#include "tests/synth/EngineRig.hpp"

namespace Drevik::Test {

iSynthAudioEngine::Config configBelow(const std::filesystem::path& root) {
    // Makes the missing parents too, which nested names such as "Sound Presets/Factory" need, and
    // accepts a folder that already exists, so the same root can be used again.
    auto folder = [&root](const char* name) {
        const std::filesystem::path path = root / name;
        std::filesystem::create_directories(path);
        return path.string();
    };
    iSynthAudioEngine::Config config;
    config.soundPresetName = "Sound Presets";
    config.soundPresetExtension = "cendrova_snd";
    config.soundPresetFactoryDirectory = folder("Sound Presets/Factory");
    config.soundPresetUserDirectory = folder("Sound Presets/User");
    config.soundPresetProgramDirectory = folder("Sound Presets/Program");
    config.arpeggiatorName = "Arpeggiator";
    config.arpeggiatorExtension = "drevik_arp";
    config.arpeggiatorUserDirectory = folder("Arpeggiator/User");
    config.midiMappingName = "MIDI Mapping";
    config.midiMappingExtension = "cendrova_midi";
    config.midiMappingUserDirectory = folder("MIDI Mapping/User");
    config.microTuningName = "Microtuning";
    config.microTuningExtension = "drevik_tng";
    config.microTuningUserDirectory = folder("Microtuning/User");
    config.sampleName = "Sample";
    config.sampleExtension = "wav";
    config.sampleDirectory = folder("Data/Sample");
    config.waveTableName = "Wave Table";
    config.waveTableExtension = "wtbl";
    config.waveTableDirectory = folder("Data/WaveTable");
    return config;
}

std::vector<int> NotificationRecorder::take(NotificationID id) {
    // Has to come before the loop, or notifications still queued would be missed. With (A, 1), (B,
    // 2), (A, 3) received, taking A answers 1 and 3 and leaves (B, 2) for a later call; the order
    // of arrival is kept in both lists.
    dispatch();
    std::vector<int> values;
    std::vector<Notification> rest;
    for (const Notification& notification : received) {
        if (notification.first == id) {
            values.push_back(notification.second);
        } else {
            rest.push_back(notification);
        }
    }
    received = std::move(rest);
    return values;
}

}  // namespace Drevik::Test
