// The audio unit's factory presets over the engine's sound-preset library.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/audiounit/HostRenderer.hpp"
#include "tests/plugin/AudioUnitRig.hpp"
#include "tests/support/TemporaryHome.hpp"

namespace Drevik {
namespace {

using namespace AudioUnit;
using Test::AudioUnitRig;
using Test::drainMainQueue;
using Test::HostTreeListener;
using Test::SineTestEngine;
using Test::TemporaryHome;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Tests tell whether a preset loaded by the engine's level alone. Each stored sound has its own
// level (Bass 0.2, Lead 0.9, Pad 0.33), and the engine starts at 0.5, which none of them holds.
class PluginUnitPresets : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(rig.unit);
        writeSound("Factory/Bass.cendrova_snd", 0.2f);
        writeSound("Factory/Lead.cendrova_snd", 0.9f);
        writeSound("Program/Pad.cendrova_snd", 0.33f);
        home.write("Factory/readme.txt", "not a sound");
        home.write("Factory/More/Deep.cendrova_snd", "not listed");
        home.write("User/.keep", "");
        rig.engine.level.setNormalizedValue(0.5f, ParameterObserver::TOKEN_MAIN_SCREEN,
                                            AutomationEventType::NO_GESTURE);
        // Work queued by the setup runs here, so a later drain in a test delivers only what that
        // test caused.
        drainMainQueue();
    }
    // A sound document as the engine writes it, with that level.
    void writeSound(const std::string& place, float level) {
        // The document is the live engine's own state, so writing one leaves the engine at this
        // level. SetUp therefore sets 0.5 only after the last write.
        rig.engine.level.setNormalizedValue(level, ParameterObserver::TOKEN_MAIN_SCREEN,
                                            AutomationEventType::NO_GESTURE);
        home.write(place, rig.engine.serialize(SerializeWhat::SOUND_PRESET, SerializeWhere::FILE));
    }

    // Must stay above the rig, which is built from its path and has to be destroyed before the
    // folder is.
    TemporaryHome home;
    AudioUnitRig rig{home.path()};
};

TEST_F(PluginUnitPresets, TheFactoryDocumentsAreThePresetsNumberedFromZero) {
    // The text file, the sound in the subfolder and the one under Program are absent from the
    // list.
    EXPECT_THAT(rig.unit->factoryPresets(), ElementsAre(AUAudioUnitPreset{0, "Bass"}, AUAudioUnitPreset{1, "Lead"}));
    // A preset's number is its place in the sorted list, not a lasting id: Arp sorts first and
    // moves Bass from 0 to 1. The new file shows up without any reload call.
    home.write("Factory/Arp.cendrova_snd", "");
    EXPECT_THAT(rig.unit->factoryPresets(),
                ElementsAre(AUAudioUnitPreset{0, "Arp"}, AUAudioUnitPreset{1, "Bass"}, AUAudioUnitPreset{2, "Lead"}));
}

TEST_F(PluginUnitPresets, SelectingAPresetLoadsItAndTheHostHearsTheNewValues) {
    HostTreeListener listener(*rig.unit->parameterTree());
    rig.unit->setCurrentPreset(AUAudioUnitPreset{1, "Lead"});
    EXPECT_FLOAT_EQ(rig.engine.level.normalizedValue(), 0.9f);
    EXPECT_EQ(rig.engine.presetLibrary().presetName(), "Lead");
    // The unit reports no current preset even after a successful load; the name is found in the
    // preset library instead.
    EXPECT_EQ(rig.unit->currentPreset(), std::nullopt);

    drainMainQueue();
    ASSERT_FALSE(listener.values.empty());
    EXPECT_EQ(listener.values.back(), std::pair(AUParameterAddress(SineTestEngine::LEVEL_ID), 0.9f));
}

TEST_F(PluginUnitPresets, SelectionsThatMatchNoEntryLoadNothing) {
    // Number and name must both match one entry. With Bass at 0 and Lead at 1, {0, "Lead"} fails
    // on the pair, "lead" on its case, and Pad because it lies outside Factory.
    const std::vector<std::optional<AUAudioUnitPreset>> refused = {
        AUAudioUnitPreset{2, "Lead"}, AUAudioUnitPreset{-1, "Bass"}, AUAudioUnitPreset{0, "Lead"},
        AUAudioUnitPreset{1, "lead"}, AUAudioUnitPreset{0, "Pad"},   std::nullopt,
    };
    for (const auto& preset : refused) {
        rig.unit->setCurrentPreset(preset);
        EXPECT_FLOAT_EQ(rig.engine.level.normalizedValue(), 0.5f) << (preset ? preset->name : "none");
    }
    EXPECT_EQ(rig.unit->currentPreset(), std::nullopt);
}

TEST_F(PluginUnitPresets, AHostThatAsksHearsWhetherThePresetLoaded) {
    // Listing doesn't check contents: Broken sorts between Bass and Lead, takes number 1 and
    // pushes Lead to 2. That is why {1, "Lead"} fails below and {2, "Lead"} loads.
    home.write("Factory/Broken.cendrova_snd", "not a sound");
    EXPECT_FALSE(rig.unit->loadPreset(AUAudioUnitPreset{1, "Broken"}));
    EXPECT_FLOAT_EQ(rig.engine.level.normalizedValue(), 0.5f);
    EXPECT_FALSE(rig.unit->loadPreset(AUAudioUnitPreset{1, "Lead"}));
    EXPECT_FALSE(rig.unit->loadPreset(std::nullopt));
    EXPECT_TRUE(rig.unit->loadPreset(AUAudioUnitPreset{2, "Lead"}));
    EXPECT_FLOAT_EQ(rig.engine.level.normalizedValue(), 0.9f);
}

TEST_F(PluginUnitPresets, WithTheProgramSwitchOnTheProgramsAreThePresets) {
    // The switch replaces the list instead of extending it, so Lead can no longer be selected and
    // Pad is number 0.
    rig.engine.presetLibrary().setUseProgListAsFactoryPrisetForAUv3Host(true);
    EXPECT_THAT(rig.unit->factoryPresets(), ElementsAre(AUAudioUnitPreset{0, "Pad"}));
    rig.unit->setCurrentPreset(AUAudioUnitPreset{1, "Lead"});
    EXPECT_FLOAT_EQ(rig.engine.level.normalizedValue(), 0.5f);
    rig.unit->setCurrentPreset(AUAudioUnitPreset{0, "Pad"});
    EXPECT_FLOAT_EQ(rig.engine.level.normalizedValue(), 0.33f);
}

TEST_F(PluginUnitPresets, AProgramChangeFromTheHostLoadsTheProgramOnTheMainQueue) {
    HostRenderer host(rig.unit);
    ASSERT_TRUE(host.prepare(44100.0, 512));
    // 0xC0 is a program change on the first MIDI channel; program 0 is Pad, the first entry under
    // Program.
    host.scheduleMIDI(100, std::array<std::uint8_t, 2>{0xC0, 0});
    ASSERT_EQ(host.render(256), noErr);
    // Rendering only queues the load. The level stays at 0.5 until the main queue runs.
    EXPECT_FLOAT_EQ(rig.engine.level.normalizedValue(), 0.5f);
    drainMainQueue();
    EXPECT_FLOAT_EQ(rig.engine.level.normalizedValue(), 0.33f);
    EXPECT_EQ(rig.engine.presetLibrary().presetName(), "Pad");
}

TEST(PluginUnitPresetsWithoutLibrary, AnEngineWithoutADocumentLibraryHasNoPresets) {
    AudioUnitRig rig;
    EXPECT_THAT(rig.unit->factoryPresets(), IsEmpty());
    rig.unit->setCurrentPreset(AUAudioUnitPreset{0, "Bass"});
    EXPECT_FLOAT_EQ(rig.engine.level.normalizedValue(), 0.5f);
}

}  // namespace
}  // namespace Drevik
