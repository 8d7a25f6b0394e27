/*
 * Checks how a unit saves its state to a property list and takes it back, and what the base class
 * answers where the unit adds nothing. The state travels from the engine values through the list,
 * or its JSON text, into a second unit, whose engine values and log of parameter writes show what
 * was applied.
 */
#include <gtest/gtest.h>

#include "tests/platform/RecordingUnit.hpp"

namespace Drevik::AudioUnit {
namespace {

using Foundation::PropertyList;
using Test::RecordingUnit;

TEST(AudioUnitStateTest, BaseStateCarriesIdentityAndParameterValuesIntoAFreshUnit) {
    RecordingUnit saved;
    saved.engineValues = {0.9f, 1.0f};
    const PropertyList state = saved.fullState();
    EXPECT_EQ(state["type"], kAudioUnitType_MusicDevice);
    EXPECT_EQ(state["subtype"], fourCharCode("rcrd"));
    EXPECT_EQ(state["manufacturer"], fourCharCode("Test"));
    EXPECT_EQ(saved.fullStateForDocument(), state);

    // The way a host keeps it: as JSON text in its project.
    RecordingUnit restored;
    restored.setFullState(PropertyList::parse(state.dump()));
    EXPECT_EQ(restored.engineValues, (std::array<AUValue, 2>{0.9f, 1.0f}));
    // One write for each of the two parameters.
    EXPECT_EQ(restored.implementorSets.size(), 2u);
}

TEST(AudioUnitStateTest, ForeignOrMalformedStateChangesNothing) {
    RecordingUnit unit;
    const auto before = unit.engineValues;
    PropertyList foreign = unit.fullState();
    foreign["subtype"] = fourCharCode("othr");
    // The value itself is valid, so the differing subtype alone must keep it out.
    foreign["data"]["1100"] = 0.1;
    const std::vector<PropertyList> states = {
        foreign,
        PropertyList("text"),
        PropertyList::array({1, 2}),
        PropertyList{{"data", "not a dictionary"}},
        PropertyList{
            {"data",
             {{"1100", "loud"}, {"-5", 0.2}, {"99999999999999999999", 0.3}, {"", 0.4}, {"12a", 0.5}, {"7", 0.6}}}},
        PropertyList{{"type", "aumu"}, {"data", {{"1100", 0.7}}}},
    };
    // Both entry points take each state, so neither may skip the checks.
    for (const auto& state : states) {
        unit.setFullState(state);
        unit.setFullStateForDocument(state);
    }
    EXPECT_EQ(unit.engineValues, before);
    // Unchanged values could also come from writing the same numbers again; the empty log rules
    // that out.
    EXPECT_TRUE(unit.implementorSets.empty());

    // 1e300 does not fit a float, so it has to be limited as a double first.
    unit.setFullState(PropertyList{{"data", {{"1100", 1e300}}}});  // clamped, not overflowed
    EXPECT_EQ(unit.engineValues[0], 1.0f);
}

TEST(AudioUnitStateTest, BasePresetsViewsAndOverview) {
    RecordingUnit unit;
    EXPECT_TRUE(unit.factoryPresets().empty());
    EXPECT_FALSE(unit.currentPreset());
    unit.setCurrentPreset(AUAudioUnitPreset{3, "Bells"});
    EXPECT_EQ(unit.currentPreset(), (AUAudioUnitPreset{3, "Bells"}));
    unit.setCurrentPreset(std::nullopt);
    EXPECT_FALSE(unit.currentPreset());

    const std::vector<AUAudioUnitViewConfiguration> views = {{1024, 573, false}, {800, 600, true}, {0, 0, false}};
    // By default each offered size is accepted, even the one of zero by zero.
    EXPECT_EQ(unit.supportedViewConfigurations(views), (Foundation::NSIndexSet{0, 1, 2}));
    EXPECT_TRUE(unit.supportedViewConfigurations({}).empty());
    EXPECT_TRUE(unit.parametersForOverviewWithCount(4).empty());
}

}  // namespace
}  // namespace Drevik::AudioUnit
