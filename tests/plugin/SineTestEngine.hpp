#ifndef DREVIK_TESTS_PLUGIN_SINETESTENGINE_HPP
#define DREVIK_TESTS_PLUGIN_SINETESTENGINE_HPP

#include <array>
#include <deque>
#include <filesystem>
#include <vector>

#include "engine/iAudioEngine.hpp"
#include "engine/iPresetDocFileManager.hpp"
#include "engine/ParameterManager.hpp"
#include "engine/PresetDocFileManager.hpp"
#include "engine/TypedParameters.hpp"

namespace Drevik::Test {

// A sound-preset library that remembers the programs it was asked to load.
class ProgramRecordingLibrary : public iPresetDocFileManager {
public:
    std::string presetName() const override { return presetName_; }
    void setPresetName(const std::string& name) override { presetName_ = name; }
    std::string currentDirectory() const override { return {}; }
    bool changeDirectory(const std::string& place) override { return place.empty(); }
    bool loadProgram(int index) override {
        loadedPrograms.push_back(index);
        return true;
    }
    std::string pack_file_extension() const override { return "cendrova_snd_pack"; }
    bool unpack(const boost::filesystem::path& /*archive*/) override { return false; }

    std::vector<int> loadedPrograms;

private:
    std::string presetName_;
};

// A small instrument for the audio unit's tests: one sine per held note at the note's pitch
// (transposed), at the level parameter times the master volume, on every output over its input. It has a
// visible parameter of each type, a hidden voice count it sets every block, a program-recording
// sound library or a real one, and it records every render call it gets.
class SineTestEngine : public iAudioEngine {
public:
    static constexpr int LEVEL_ID = 2200;
    static constexpr int TRANSPOSE_ID = 2110;
    static constexpr int STEPS_ID = 2300;
    static constexpr int SWITCH_ID = 3000;
    static constexpr int ACTIVE_VOICES_ID = 10001;
    static constexpr unsigned VOICES = 16;

    struct Call {
        unsigned frames;
        std::size_t inputs;
        std::vector<MidiMessage> midi;
        float level;
        double bpm;
        double beatPosition;
        TimeSignature timeSignature;
    };

    explicit SineTestEngine(unsigned inputs = 0, unsigned outputs = 2);
    // Stereo, with a real sound-preset library over Factory, User and Program below the root.
    explicit SineTestEngine(const std::filesystem::path& presetRoot);

    using iAudioEngine::deserialize;
    using iAudioEngine::serialize;

    ParameterManager& parameterManager() override { return manager; }
    const ParameterManager& parameterManager() const override { return manager; }
    void allocateRenderResources(float sampleRate) override { allocatedRates.push_back(sampleRate); }
    void deallocateRenderResources() override { ++deallocations; }
    void reset() override { ++resets; }
    // The library of the first constructor, and of the second.
    ProgramRecordingLibrary& soundLibrary() {
        return dynamic_cast<ProgramRecordingLibrary&>(*soundPresetFileManager());
    }
    PresetDocFileManager& presetLibrary() { return dynamic_cast<PresetDocFileManager&>(*soundPresetFileManager()); }

    ParameterManager manager{"Drevik", 2};
    Parameter_UFloat level{
        &manager, LEVEL_ID, "Volume", "COMMON_VOLUME", 0.5f, 0.0f, 1.0f, Parameter::Options::NONE, SerializeWhat::SOUND,
        0};
    Parameter_SInt transpose{&manager,
                             TRANSPOSE_ID,
                             "Transpose",
                             "COMMON_TRANSPOSE",
                             0,
                             -24,
                             24,
                             Parameter::Options::NONE,
                             SerializeWhat::MASTER,
                             0};
    Parameter_UInt steps{
        &manager, STEPS_ID, "Steps", "TEST_STEPS", 64, 0, 127, Parameter::Options::NONE, SerializeWhat::SOUND, 0};
    Parameter_Bool toggle{
        &manager, SWITCH_ID, "Switch", "TEST_SWITCH", false, Parameter::Options::NONE, SerializeWhat::SOUND, 0};
    Parameter_UInt activeVoices{&manager,
                                ACTIVE_VOICES_ID,
                                "Active Voices",
                                "ACTIVE_VOICES",
                                0,
                                0,
                                127,
                                Parameter::Options::HIDDEN_FROM_HOST | Parameter::Options::NO_SERIALIZE,
                                SerializeWhat::SOUND,
                                0};

    std::vector<Call> calls;
    std::vector<float> allocatedRates;
    int deallocations = 0;
    int resets = 0;

protected:
    void audioProcess(const ChannelInputs& inputs, const ChannelOutputs& outputs, unsigned frames, float sampleRate,
                      const Clock& clock, const std::deque<MidiMessage>& midi) override;

private:
    struct Voice {
        int note = -1;
        double phase = 0.0;
    };
    void play(const MidiMessage& message);

    std::array<Voice, VOICES> voices_;
};

}  // namespace Drevik::Test

#endif
