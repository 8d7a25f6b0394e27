// The audio unit's state dictionary.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/audiounit/HostRenderer.hpp"
#include "tests/plugin/AudioUnitRig.hpp"
#include "tests/support/Sound.hpp"

namespace Drevik {
namespace {

using namespace AudioUnit;
using Test::AudioUnitRig;
using Test::drainMainQueue;
using Test::HostTreeListener;
using Test::peak;
using Test::SineTestEngine;
using Test::zeroCrossingFrequency;
using ::testing::IsEmpty;

// Note-on for note 72 at velocity 100; in equal temperament that is 523.25 Hz, the pitch the sound
// check starts from.
constexpr std::array<std::uint8_t, 3> C5_ON{0x90, 72, 100};

// A second of a held note, as a host renders it.
std::vector<float> renderHeldNote(AudioUnitRig& rig) {
    // An empty result means that preparing or one of the blocks failed. Otherwise it holds 86 *
    // 512 = 44032 samples of the left channel, just under a second at 44100 Hz. The note is never
    // released.
    HostRenderer host(rig.unit);
    if (!host.prepare(44100.0, 512)) return {};
    std::vector<float> sound;
    host.scheduleMIDI(0, C5_ON);
    for (int block = 0; block < 86; ++block) {
        if (host.render(512) != noErr) return {};
        const auto left = host.output().channel(0);
        sound.insert(sound.end(), left.begin(), left.end());
    }
    return sound;
}

// Keyed by id, so the values of two separate engines can be compared directly. The comparison is
// exact, without a tolerance.
std::map<int, float> valuesOf(const ParameterManager& manager) {
    std::map<int, float> values;
    for (const auto& [id, parameter] : manager.getParameterMap()) values[id] = parameter->normalizedValue();
    return values;
}

TEST(PluginUnitState, AFreshUnitGivenTheStateHasTheSameValuesAndSound) {
    AudioUnitRig saved;
    saved.hostParameter(SineTestEngine::LEVEL_ID).setValue(0.8f);
    saved.hostParameter(SineTestEngine::TRANSPOSE_ID).setValue(71.0f / 127.0f);  // +7 semitones
    saved.hostParameter(1100).setValue(0.5f);
    // The earlier values went in through the host's tree; this one is set on the engine itself, so
    // the state must also hold changes the host did not make.
    saved.engine.steps.setConcreteValue(3.0f, ParameterObserver::TOKEN_MAIN_SCREEN);
    const Foundation::PropertyList state = saved.unit->fullState();
    ASSERT_TRUE(state.contains(Drevik_iOS_AudioUnit::kStateKey));
    EXPECT_TRUE(state.contains("data"));  // the platform's own entries come along

    // As a host keeps it in a project: text, then back.
    const Foundation::PropertyList restored = Foundation::PropertyList::parse(state.dump());
    AudioUnitRig fresh;
    fresh.unit->setFullState(restored);
    EXPECT_EQ(valuesOf(fresh.engine.manager), valuesOf(saved.engine.manager));

    const std::vector<float> original = renderHeldNote(saved);
    const std::vector<float> copy = renderHeldNote(fresh);
    ASSERT_EQ(original.size(), 86u * 512u);
    // Neither unit has rendered before, so both start from the same point and must agree sample
    // for sample.
    EXPECT_EQ(copy, original);
    // Seven semitones up is a factor of 2^(7/12), about 1.4983, which puts the expected pitch near
    // 784 Hz.
    EXPECT_NEAR(zeroCrossingFrequency(copy, 44100.0), 523.25 * 1.4983, 3.0);
    // The level of 0.8 and the 0.5 set on parameter 1100 multiply to a peak of 0.4.
    EXPECT_NEAR(peak(copy), 0.8f * 0.5f, 0.01f);
}

TEST(PluginUnitState, ALoadedStateReachesTheEngineAsTheHostsAndIsNotSentBack) {
    AudioUnitRig saved;
    saved.hostParameter(SineTestEngine::LEVEL_ID).setValue(0.8f);
    const auto state = saved.unit->fullState();

    AudioUnitRig fresh;
    // Both recorders are attached before the state is loaded, and the queue is drained before the
    // checks, so a late report back to the host would still be seen.
    auto& changes = fresh.recordEngineChanges();
    HostTreeListener listener(*fresh.unit->parameterTree());
    fresh.unit->setFullStateForDocument(state);
    drainMainQueue();
    // Without this the loop below would pass even if nothing had reached the engine.
    ASSERT_FALSE(changes.changes.empty());
    for (const auto& change : changes.changes) EXPECT_EQ(change.token, ParameterObserver::TOKEN_HOST);
    EXPECT_THAT(listener.events, IsEmpty());
    EXPECT_FLOAT_EQ(fresh.engine.level.normalizedValue(), 0.8f);
}

TEST(PluginUnitState, AStateWithoutTheEnginesKeyIsLeftToTheBase) {
    AudioUnitRig rig;
    auto& changes = rig.recordEngineChanges();
    // The data entry is keyed by parameter id written as text. It names one parameter, so exactly
    // one change may arrive and the others stay as they were.
    rig.unit->setFullState({{"data", {{"2200", 0.3}}}});
    EXPECT_FLOAT_EQ(rig.engine.level.normalizedValue(), 0.3f);
    ASSERT_EQ(changes.changes.size(), 1u);
    EXPECT_EQ(changes.changes[0].token, ParameterObserver::TOKEN_HOST);

    // The base refuses another component's state.
    rig.unit->setFullState({{"subtype", 1234}, {"data", {{"2200", 0.9}}}});
    EXPECT_FLOAT_EQ(rig.engine.level.normalizedValue(), 0.3f);
}

TEST(PluginUnitState, AStateWithTheEnginesKeyNeverReachesTheBase) {
    AudioUnitRig saved;
    saved.hostParameter(SineTestEngine::LEVEL_ID).setValue(0.8f);
    Foundation::PropertyList state = saved.unit->fullState();
    // The two entries now disagree, 0.8 under the engine's key and 0.1 for the base. Finding 0.8
    // afterwards shows which one was used.
    state["data"] = {{"2200", 0.1}};

    AudioUnitRig fresh;
    fresh.unit->setFullState(state);
    EXPECT_FLOAT_EQ(fresh.engine.level.normalizedValue(), 0.8f);
    EXPECT_TRUE(fresh.unit->restoreFullState(state));

    const auto before = valuesOf(fresh.engine.manager);
    // Covers a wrong type, unreadable text, an empty text and states that are not dictionaries.
    // The first also carries usable base data: the presence of the engine's key is enough to keep
    // the base from applying it.
    for (const Foundation::PropertyList& odd :
         {Foundation::PropertyList{{"DrevikData", 42}, {"data", {{"2200", 0.1}}}},
          Foundation::PropertyList{{"DrevikData", "not a document"}}, Foundation::PropertyList{{"DrevikData", ""}},
          Foundation::PropertyList("DrevikData"), Foundation::PropertyList::array()}) {
        fresh.unit->setFullState(odd);
        EXPECT_EQ(valuesOf(fresh.engine.manager), before) << odd.dump();
    }
    // A host that asks hears which of them the engine did not take.
    for (const Foundation::PropertyList& unread :
         {Foundation::PropertyList{{"DrevikData", 42}}, Foundation::PropertyList{{"DrevikData", "not a document"}},
          Foundation::PropertyList{{"DrevikData", ""}}}) {
        EXPECT_FALSE(fresh.unit->restoreFullState(unread)) << unread.dump();
    }
    // A refused restore must leave no partial change behind.
    EXPECT_EQ(valuesOf(fresh.engine.manager), before);
}

}  // namespace
}  // namespace Drevik
