// The product's core and view controller over the product engine, as the extension's entry point
// makes them for a host.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/PresetDocFileManager.hpp"
#include "platform/audiounit/HostRenderer.hpp"
#include "platform/foundation/NSBundle.hpp"
#include "plugin/AudioUnitViewController.hpp"
#include "plugin/Core.hpp"
#include "plugin/Drevik_iOS_AudioUnit.hpp"
#include "plugin/Settings.hpp"
#include "plugin/Shared_Information.hpp"
#include "synth/cendrova/AudioEngine.hpp"
#include "tests/plugin/AudioUnitRig.hpp"
#include "tests/support/Sound.hpp"
#include "tests/support/TemporaryHome.hpp"

namespace Drevik {
namespace {

namespace fs = std::filesystem;
using AudioUnit::HostRenderer;
using Drevik::Test::drainMainQueue;
using Drevik::Test::TemporaryHome;

std::shared_ptr<Drevik_Plugin_AUViewController> loadExtension() {
    return instantiateExtensionPrincipalClass(kExtensionPrincipalClassName);
}

// Answers null when no unit was made or when it is of another class, and the error object is
// dropped. Callers that use the result check it first.
std::shared_ptr<Drevik_iOS_AudioUnit> requestAudioUnit(Drevik_Plugin_AUViewController& controller) {
    Foundation::NSError error;
    return std::dynamic_pointer_cast<Drevik_iOS_AudioUnit>(
        controller.createAudioUnitWithComponentDescription(Drevik_iOS_AudioUnit::COMPONENT_DESCRIPTION, &error));
}

// The unchecked cast relies on the extension making a Core; the entry point test confirms that
// with a dynamic_cast.
Cendrova::AudioEngine& productEngine(const Drevik_Plugin_AUViewController& controller) {
    return static_cast<Core&>(*controller.core()).productEngine();
}

PresetDocFileManager& soundLibrary(const Drevik_Plugin_AUViewController& controller) {
    // A dynamic_cast to a reference throws std::bad_cast on a mismatch, so a wrong library type
    // ends the test instead of giving a null pointer.
    return dynamic_cast<PresetDocFileManager&>(*productEngine(controller).soundPresetFileManager());
}

class ProductPluginTest : public ::testing::Test {
protected:
    // Runs work still queued while the temporary home exists, since the body of the destructor
    // comes before the destruction of the members.
    ~ProductPluginTest() override { drainMainQueue(); }
    TemporaryHome home;
};

TEST_F(ProductPluginTest, TheEngineConfigurationNamesTheKindsAndTakesThePlacesFromTheSharedFramework) {
    // The factory folder has to exist before the configuration is asked for. A missing one gives
    // an empty path, as the end of this test shows.
    fs::create_directories(home.resourceRoot() / "Sound Presets" / "Factory");
    const iSynthAudioEngine::Config config = Core::engineConfiguration();
    const fs::path data = home.dataRoot();
    const fs::path resources = home.resourceRoot();
    // Pairs each field with its expected text. Read-only places lie below the resource root and
    // user places below the data root, so a swapped root shows up as a wrong path.
    const std::vector<std::pair<std::string, std::string>> fields{
        {config.soundPresetName, "Sound Presets"},
        {config.soundPresetExtension, "cendrova_snd"},
        {config.soundPresetFactoryDirectory, (resources / "Sound Presets" / "Factory").string()},
        {config.soundPresetUserDirectory, (data / "Sound Presets" / "User").string()},
        {config.soundPresetProgramDirectory, (data / "Sound Presets" / "Program").string()},
        {config.arpeggiatorName, "Arpeggiator"},
        {config.arpeggiatorExtension, "drevik_arp"},
        {config.arpeggiatorUserDirectory, (data / "Arpeggiator" / "User").string()},
        {config.midiMappingName, "MIDI Mapping"},
        {config.midiMappingExtension, "cendrova_midi"},
        {config.midiMappingUserDirectory, (data / "MIDI Mapping" / "User").string()},
        {config.microTuningName, "Microtuning"},
        {config.microTuningExtension, "drevik_tng"},
        {config.microTuningUserDirectory, (data / "Microtuning" / "User").string()},
        {config.sampleName, "Sample"},
        {config.sampleExtension, "wav"},
        {config.sampleDirectory, (resources / "Data" / "Sample").string()},
        {config.sampleReserved, ""},
        {config.waveTableName, "Wave Table"},
        {config.waveTableExtension, "wtbl"},
        {config.waveTableDirectory, (resources / "Data" / "WaveTable").string()},
        {config.waveTableReserved, ""},
    };
    // Guards the table itself: a row dropped by accident would otherwise leave a field unchecked
    // without a sign.
    ASSERT_EQ(fields.size(), 22u);
    for (const auto& [value, expected] : fields) EXPECT_EQ(value, expected);
    // Without a factory folder in the resources the sound kind has no factory root.
    fs::remove(home.resourceRoot() / "Sound Presets" / "Factory");
    EXPECT_EQ(Core::engineConfiguration().soundPresetFactoryDirectory, "");
}

// What a program that only renders is made with: the same kinds and read-only places, no user
// place, and nothing made in the user's data folder.
TEST_F(ProductPluginTest, TheResourceConfigurationTakesTheReadOnlyPlacesAloneAndMakesNoUserRoot) {
    fs::create_directories(home.resourceRoot() / "Sound Presets" / "Factory");
    const iSynthAudioEngine::Config config = Core::resourceConfiguration();
    // Checked before engineConfiguration() is called further down, so whatever that call does to
    // the data folder cannot influence the result.
    EXPECT_TRUE(fs::is_empty(home.dataRoot()));
    // The list holds pointers to the fields, so the loop reads the configuration itself without
    // copying strings.
    for (const std::string* userPlace :
         {&config.soundPresetUserDirectory, &config.soundPresetProgramDirectory, &config.midiMappingUserDirectory,
          &config.arpeggiatorUserDirectory, &config.microTuningUserDirectory}) {
        EXPECT_EQ(*userPlace, "");
    }
    const iSynthAudioEngine::Config full = Core::engineConfiguration();
    EXPECT_EQ(config.soundPresetFactoryDirectory, full.soundPresetFactoryDirectory);
    EXPECT_EQ(config.sampleDirectory, full.sampleDirectory);
    EXPECT_EQ(config.waveTableDirectory, full.waveTableDirectory);
    EXPECT_EQ(config.soundPresetExtension, full.soundPresetExtension);
    // Compared with a written-out path as well, because two configurations that were both empty
    // would also be equal to each other.
    EXPECT_EQ(config.sampleDirectory, (home.resourceRoot() / "Data" / "Sample").string());
}

TEST_F(ProductPluginTest, TheEntryPointMakesTheProductViewControllerByItsClassName) {
    // An unknown class name must give null and not some default controller.
    EXPECT_EQ(instantiateExtensionPrincipalClass("SomethingElse"), nullptr);
    const auto controller = loadExtension();
    ASSERT_TRUE(controller);
    EXPECT_NE(std::dynamic_pointer_cast<AudioUnitViewController>(controller), nullptr);
    // The pointer form of dynamic_cast gives null on a mismatch, so the assertion that follows
    // reports a wrong core type before anything uses it.
    const auto* core = dynamic_cast<const Core*>(controller->core().get());
    ASSERT_NE(core, nullptr);
    EXPECT_EQ(core->productName(), "Cendrova");
    EXPECT_EQ(core->audioEngine()->parameterManager().name(), "Cendrova");
    EXPECT_NE(dynamic_cast<Settings*>(core->settings()), nullptr);
    // Making the engine made every user root.
    for (const char* root :
         {"Sound Presets/User", "Sound Presets/Program", "MIDI Mapping/User", "Arpeggiator/User", "Microtuning/User"}) {
        EXPECT_TRUE(fs::is_directory(home.dataRoot() / root)) << root;
    }
    // No audio I/O until the host asks for the unit.
    EXPECT_EQ(controller->audioIO(), nullptr);
    EXPECT_EQ(core->audioEngine()->audioIO(), nullptr);
}

TEST_F(ProductPluginTest, TheProductReportsTheBuildsVersionUnlessItsBundleGivesOne) {
    Foundation::NSBundle& bundle = Foundation::NSBundle::mainBundle();
    // With an empty dictionary the version has to come from the values compiled into the program.
    // The dictionary is filled in only for the second controller.
    bundle.setInfoDictionary(Foundation::PropertyList::object());
    const auto built = loadExtension();
    ASSERT_TRUE(built);
    EXPECT_EQ(built->core()->productVersion(), DREVIK_PRODUCT_VERSION);
    EXPECT_EQ(built->core()->productBuildNumber(), DREVIK_BUILD_NUMBER);

    bundle.setInfoDictionary({{"CFBundleShortVersionString", "1.2"}, {"CFBundleVersion", "34"}});
    const auto given = loadExtension();
    ASSERT_TRUE(given);
    EXPECT_EQ(given->core()->productVersion(), "1.2");
    EXPECT_EQ(given->core()->productBuildNumber(), "34");
    // The main bundle is shared by the whole process, so the entries are removed again for the
    // tests that run later.
    bundle.setInfoDictionary(Foundation::PropertyList::object());
}

TEST_F(ProductPluginTest, TheHostTreeHoldsTheVisibleParametersOfTheProductEngine) {
    const auto controller = loadExtension();
    const auto unit = requestAudioUnit(*controller);
    ASSERT_TRUE(unit);
    const iAudioEngine& engine = productEngine(*controller);
    EXPECT_EQ(controller->audioEngine(), &engine);
    Drevik::Test::expectTreeMirrorsVisibleParameters(*unit, engine);
    // The product parameter set's 105 visible voice, effect and routing parameters (ids from
    // 10000), and the master and common parameters of the layers below it.
    std::vector<AudioUnit::AUParameterAddress> belowVoices;
    std::size_t productSet = 0;
    for (const auto& parameter : unit->parameterTree()->allParameters()) {
        // Splits the tree at id 10000. The upper part is only counted, while the lower ids are
        // compared one by one and in the tree's order, so a new visible parameter on either side
        // makes the test fail.
        if (parameter->address() >= 10000) {
            ++productSet;
        } else {
            belowVoices.push_back(parameter->address());
        }
    }
    EXPECT_EQ(productSet, 105u);
    EXPECT_THAT(belowVoices,
                ::testing::ElementsAre(1100, 2001, 2110, 2111, 2120, 2200, 2210, 2211, 2220, 2221, 2230, 3000));
    // A sample across the groups, compared character by character. The identifiers have to be
    // copied exactly as the parameters spell them.
    const std::vector<std::pair<int, std::string>> identifiers{
        {1100, "MASTER_VOLUME"},      {2001, "KEYBOARD_HOLD"},     {2110, "MASTER_TRANSPOSE"}, {2200, "COMMON_VOLUME"},
        {3000, "COMMON_ARPEGGIATOR"}, {10100, "GLOVAL_ROUTER_ID"}, {11100, "OSC_1_TYPE"},      {11290, "OSC_2_LEVEL"},
        {12100, "NOISE_TYPE"},        {13210, "ENV_2_POSITIVE"},   {14110, "LFO_1_RATE"},      {15110, "FLT_1_FREQ"},
        {15200, "FLT_2_TYPE"},        {16110, "AMP_LEVEL"},        {20110, "DELAY_SEND"},
    };
    for (const auto& [address, identifier] : identifiers) {
        const auto parameter = unit->parameterTree()->parameterWithAddress(AudioUnit::AUParameterAddress(address));
        ASSERT_NE(parameter, nullptr) << address;
        EXPECT_EQ(parameter->identifier(), identifier);
    }
    // Hidden: the voice count, the display outputs, the engine version and the audio quality.
    for (int hidden : {10001, 14190, 14191, 14290, 14291, 20124, 1180, 1190}) {
        // A hidden parameter must not be found by address either; leaving it out of the listing
        // alone would not be enough.
        EXPECT_EQ(unit->parameterTree()->parameterWithAddress(AudioUnit::AUParameterAddress(hidden)), nullptr);
    }
}

TEST_F(ProductPluginTest, TheStoredSettingsReachTheProductEngineWhenTheUnitIsMade) {
    const auto controller = loadExtension();
    auto& settings = *controller->core()->settings();
    // Changed before the unit is requested. The mask on the next line is still complete, which
    // shows that the stored settings have not been applied to the library yet.
    settings.setMidiMapTakeoverMode(1);
    EXPECT_EQ(soundLibrary(*controller).serializeWhat(), SerializeWhat::SOUND_PRESET);
    // The returned unit is not needed. Asking for it creates the audio I/O, and with that the
    // stored settings are applied.
    requestAudioUnit(*controller);
    // By default sound documents carry the arpeggiator but neither the mapping nor the tuning.
    EXPECT_EQ(soundLibrary(*controller).serializeWhat(),
              SerializeWhat::SOUND_PRESET & ~SerializeWhat::MIDI_MAPPING & ~SerializeWhat::MICRO_TUNING);
    EXPECT_EQ(productEngine(*controller).midiInChannel(), -1);
    EXPECT_EQ(productEngine(*controller).midiParamMapper().takeOverMode(), MidiParamMapper::TakeOverMode::PICK_UP);
    // Once the unit has been made, a write reaches the engine at once, without a further request
    // or a drain. Both directions are tried.
    settings.setKeyboardHoldMode(1);
    EXPECT_EQ(productEngine(*controller).keyboardHoldMode.load(), 1u);
    settings.setKeyboardHoldMode(0);
    EXPECT_EQ(productEngine(*controller).keyboardHoldMode.load(), 0u);
}

// A sound of the product engine with the first oscillator's type changed.
std::string soundWithSecondOscillatorType() {
    // A separate engine writes the document, so the engine under test can only get the value by
    // loading it. Type 1 is used because an initialised sound has 0 here, as the test of the
    // missing sound shows.
    Cendrova::AudioEngine writer(Core::engineConfiguration(), "Cendrova", Core::PARAMETER_SET_VERSION);
    writer.parameterManager().getParameter(11100)->setConcreteValue(1.0f, ParameterObserver::TOKEN_SCREEN_COMMAND);
    return writer.serialize(SerializeWhat::SOUND_PRESET, SerializeWhere::FILE);
}

TEST_F(ProductPluginTest, TheStartUpSoundIsLoadedWhenTheHostAsksForTheUnit) {
    // Written before the extension is loaded, under the name the core looks for in the resources.
    // The preset name then comes from the file name, "Default".
    home.write("resources/Sound Presets/Default.cendrova_snd", soundWithSecondOscillatorType());
    const auto controller = loadExtension();
    requestAudioUnit(*controller);
    EXPECT_EQ(soundLibrary(*controller).presetName(), "Default");
    EXPECT_FLOAT_EQ(productEngine(*controller).parameterManager().getParameter(11100)->concreteValue(), 1.0f);
}

TEST_F(ProductPluginTest, AMissingOrUnreadableStartUpSoundLeavesTheSoundInitialized) {
    // The first round has no file at all; the second puts a folder where the file should be. The
    // order matters, because the folder stays until the home is destroyed.
    for (bool unreadable : {false, true}) {
        if (unreadable) fs::create_directories(home.resourceRoot() / "Sound Presets" / "Default.cendrova_snd");
        const auto controller = loadExtension();
        // A mark that must be replaced: if the request left the library alone, the name would
        // still read "Before".
        soundLibrary(*controller).setPresetName("Before");
        requestAudioUnit(*controller);
        EXPECT_EQ(soundLibrary(*controller).presetName(), "initialized") << unreadable;
        EXPECT_FLOAT_EQ(productEngine(*controller).parameterManager().getParameter(11100)->concreteValue(), 0.0f);
    }
}

// Renders a chord through the unit and answers the left and right channels.
std::array<std::vector<float>, 2> renderChord(const std::shared_ptr<Drevik_iOS_AudioUnit>& unit) {
    constexpr unsigned BLOCK = 256;
    // 64 blocks of 256 frames make 16384 samples per channel, about 0.37 seconds at 44100 Hz.
    constexpr unsigned BLOCKS = 64;
    HostRenderer host(unit);
    EXPECT_TRUE(host.prepare(44100.0, BLOCK));
    // The three notes are C, G and the E above, all scheduled at offset 0 before the first render,
    // so they start together. Velocity is 100.
    for (const std::uint8_t note : {48, 55, 64}) {
        const std::array<std::uint8_t, 3> on{0x90, note, 100};
        host.scheduleMIDI(0, on);
    }
    std::array<std::vector<float>, 2> sound;
    for (unsigned block = 0; block < BLOCKS; ++block) {
        EXPECT_EQ(host.render(BLOCK), AudioUnit::noErr);
        for (unsigned channel = 0; channel < 2; ++channel) {
            const auto samples = host.output().channel(channel);
            // Samples are copied out after each render, which joins the blocks into one continuous
            // signal per channel.
            sound[channel].insert(sound[channel].end(), samples.begin(), samples.end());
        }
        // Draining after every block lets queued main-thread work run at the same points in each
        // rendering, which helps two renderings stay comparable.
        drainMainQueue();
    }
    return sound;
}

TEST_F(ProductPluginTest, AnEarlierUnitKeepsItsParametersAfterASecondRequest) {
    const auto controller = loadExtension();
    const auto first = requestAudioUnit(*controller);
    const auto second = requestAudioUnit(*controller);
    ASSERT_TRUE(first && second);
    // Common parameters (volume 2200) and master ones (1100) of the first unit's tree still
    // point at live engine parameters.
    for (const AudioUnit::AUParameterAddress address : {2200u, 1100u}) {
        // Looked up in the first unit's tree after the second request. Writing and reading back
        // 0.25 goes through the parameter objects that tree was built with.
        const auto parameter = first->parameterTree()->parameterWithAddress(address);
        ASSERT_TRUE(parameter) << address;
        parameter->setValue(0.25f);
        EXPECT_FLOAT_EQ(parameter->value(), 0.25f) << address;
    }
    const auto sound = renderChord(first);
    // Only finite samples are required, not sound, because an earlier unit falls silent once
    // another has replaced it.
    EXPECT_TRUE(Drevik::Test::allFinite(sound[0]));
}

TEST_F(ProductPluginTest, TheEngineIsSizedForTheHostsLongestBlock) {
    const auto controller = loadExtension();
    const auto unit = requestAudioUnit(*controller);
    ASSERT_TRUE(unit);
    constexpr unsigned LONG_BLOCK = 8192;
    HostRenderer host(unit);
    ASSERT_TRUE(host.prepare(44100.0, LONG_BLOCK));
    // Preparing the host must carry the block length through the unit to the engine. If the engine
    // stayed at a smaller size, a single render of 8192 frames would exceed what it was prepared
    // for.
    EXPECT_EQ(productEngine(*controller).maximumFramesToRender(), LONG_BLOCK);
    const std::array<std::uint8_t, 3> on{0x90, 69, 100};
    host.scheduleMIDI(0, on);
    ASSERT_EQ(host.render(LONG_BLOCK), AudioUnit::noErr);
    const auto left = host.output().channel(0);
    // The second half of the block, 4096 samples, is measured. An engine that filled just the
    // beginning of a long block would leave this part silent and fail the level check.
    const std::vector<float> tail(left.begin() + LONG_BLOCK / 2, left.end());
    EXPECT_TRUE(Drevik::Test::allFinite(tail));
    EXPECT_GT(Drevik::Test::rms(tail), 1e-3f);
}

TEST_F(ProductPluginTest, AStateRoundTripIntoAFreshUnitGivesTheSameValuesAndTheSameSound) {
    const auto original = loadExtension();
    const auto originalUnit = requestAudioUnit(*original);
    ASSERT_TRUE(originalUnit);
    // A changed sound through the host's tree: the second oscillator, a darker resonant filter, the
    // delay, a tune and the master volume.
    const std::vector<std::pair<int, float>> changes{{11290, 0.6f}, {15110, 0.35f}, {15120, 0.5f},
                                                     {20110, 0.5f}, {2111, 0.7f},   {1100, 0.8f}};
    for (const auto& [address, value] : changes) {
        const auto parameter =
            originalUnit->parameterTree()->parameterWithAddress(AudioUnit::AUParameterAddress(address));
        ASSERT_NE(parameter, nullptr) << address;
        parameter->setValue(value);
    }
    // Lets the work queued by the six changes finish before the state is taken, so the state and
    // the engine describe the same sound.
    drainMainQueue();
    const Foundation::PropertyList state = originalUnit->fullState();

    // A second controller with its own core. None of the six changes was made here, so matching
    // values have to come from the state.
    const auto restored = loadExtension();
    const auto restoredUnit = requestAudioUnit(*restored);
    ASSERT_TRUE(restoredUnit);
    restoredUnit->setFullState(state);
    drainMainQueue();

    for (const auto& [id, parameter] : productEngine(*original).parameterManager().getParameterMap()) {
        // Parameters with this option are not written into the state, so the two engines need not
        // agree on them.
        if (parameter->hasOption(Parameter::Options::NO_SERIALIZE)) continue;
        // Compared exactly and not within a tolerance: a value that lost digits on its way through
        // the state would be reported, with the parameter's name.
        EXPECT_EQ(productEngine(*restored).parameterManager().getParameter(id)->normalizedValue(),
                  parameter->normalizedValue())
            << parameter->serializedName();
        const auto hostParameter =
            restoredUnit->parameterTree()->parameterWithAddress(AudioUnit::AUParameterAddress(id));
        // Parameters hidden from the host have no entry in the tree and give null here; for those
        // the engine's value above is the whole check.
        if (hostParameter) {
            EXPECT_EQ(hostParameter->value(), parameter->normalizedValue()) << parameter->serializedName();
        }
    }

    // The units are rendered one after the other, each from its first notes and with the same
    // block sizes, so the results can be compared sample by sample.
    const auto originalSound = renderChord(originalUnit);
    const auto restoredSound = renderChord(restoredUnit);
    for (unsigned channel = 0; channel < 2; ++channel) {
        EXPECT_TRUE(Drevik::Test::allFinite(restoredSound[channel]));
        // Without a minimum level two silent renderings would be equal and pass.
        EXPECT_GT(Drevik::Test::rms(restoredSound[channel]), 0.01f);
        ASSERT_EQ(originalSound[channel].size(), restoredSound[channel].size());
        // Exact equality of every sample. Any value the state failed to restore and that affects
        // the sound shows here, even if the parameter comparison did not cover it.
        EXPECT_EQ(originalSound[channel], restoredSound[channel]) << "channel " << channel;
    }
}

}  // namespace
}  // namespace Drevik
