/*
 * Supplies a soundless engine for tests that need real parameters and a preset library but no
 * audio. The engine installs the library in its constructor and passes itself as the observer, so
 * a change of place is stored and then told back to the engine.
 */
#ifndef DREVIK_TESTS_PLUGIN_PLUGINTESTENGINE_HPP
#define DREVIK_TESTS_PLUGIN_PLUGINTESTENGINE_HPP

#include <string>

#include "engine/iAudioEngine.hpp"
#include "engine/iPresetDocFileManager.hpp"
#include "engine/ParameterManager.hpp"
#include "engine/TypedParameters.hpp"

namespace Drevik::Test {

// A sound-preset library that only has a current place; moving tells the engine, as the real
// library does.
class PlaceOnlyLibrary : public iPresetDocFileManager {
public:
    explicit PlaceOnlyLibrary(PresetDocFileManagerObserver* observer) : observer_(observer) {}

    std::string presetName() const override { return presetName_; }
    void setPresetName(const std::string& name) override { presetName_ = name; }
    std::string currentDirectory() const override { return place_; }
    bool changeDirectory(const std::string& place) override;
    bool loadProgram(int) override { return false; }
    std::string pack_file_extension() const override { return "cendrova_snd_pack"; }
    bool unpack(const boost::filesystem::path&) override { return false; }

private:
    // Not owned, and may be null; changeDirectory() checks before it calls. The engine passes
    // itself here and so outlives the library it owns.
    PresetDocFileManagerObserver* const observer_;
    std::string presetName_;
    std::string place_;
};

// An engine with three sound parameters and a sound-preset library, and no sound.
class PluginTestEngine : public iAudioEngine {
public:
    PluginTestEngine();

    ParameterManager& parameterManager() override { return manager; }
    const ParameterManager& parameterManager() const override { return manager; }
    // The unchecked cast holds because the constructor installs a PlaceOnlyLibrary as the sound
    // library. Installing another kind would make it undefined behaviour.
    PlaceOnlyLibrary& soundLibrary() { return *static_cast<PlaceOnlyLibrary*>(soundPresetFileManager()); }

    // Has to stay above the parameters: members are constructed in declaration order, and each
    // parameter is given the manager's address.
    ParameterManager manager{"Drevik", 2};
    Parameter_UFloat cutoff{
        &manager, 15110, "Cutoff", "FLT_1_CUTOFF", 0.5f, 0.0f, 1.0f, Parameter::Options::NONE, SerializeWhat::SOUND, 0};
    Parameter_UFloat resonance{
        &manager, 15111, "Resonance", "FLT_1_RESO", 0.0f, 0.0f, 1.0f, Parameter::Options::NONE, SerializeWhat::SOUND,
        0};
    Parameter_UInt steps{
        &manager, 2300, "Steps", "TEST_STEPS", 64, 0, 127, Parameter::Options::NONE, SerializeWhat::SOUND, 0};
};

}  // namespace Drevik::Test

#endif
