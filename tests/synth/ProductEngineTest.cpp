/*
 * Drives the complete product engine through a test rig, feeding it MIDI and parameter changes
 * block by block and examining the sound and the values it reports. Audio from successive blocks
 * is joined into one recording so that pitch, level and decay can be measured over longer
 * stretches. The tests cover the engine's fixed answers to its surroundings, a single note from
 * start to silence, random settings across the parameter map, and the values that the engine
 * itself writes while rendering.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <span>
#include <vector>

#include "tests/support/Sound.hpp"
#include "tests/synth/EngineRig.hpp"

namespace {

using namespace Drevik;
using namespace Drevik::Test;

constexpr auto HOST = ParameterObserver::TOKEN_HOST;
constexpr auto PLAIN = AutomationEventType::NO_GESTURE;

using Rig = EngineRig<ProductEngine>;

// Renders blocks, appending the left and right channels.
struct Recording {
    std::vector<float> left, right;

    // The messages go into the first block only; later blocks get an empty queue, so a note is not
    // struck again. Calling this again appends to what is already recorded.
    void render(Rig& rig, int blocks, const std::deque<MidiMessage>& first = {}) {
        for (int block = 0; block < blocks; ++block) {
            rig.render(block == 0 ? first : std::deque<MidiMessage>{});
            left.insert(left.end(), rig.left.begin(), rig.left.end());
            right.insert(right.end(), rig.right.begin(), rig.right.end());
        }
    }
};

TEST(ProductEngine, AnswersWhatTheHostAndScreensAsk) {
    Rig rig;
    Cendrova::AudioEngine& engine = rig.engine;
    EXPECT_EQ(engine.pathToFactorySample(""), (rig.home.path() / "Data/Sample").string());
    EXPECT_EQ(engine.pathToFactorySample("a.wav"), (rig.home.path() / "Data/Sample/a.wav").string());
    // The general accessor and the product's own one must lead to the same object, not to two
    // instruments.
    EXPECT_EQ(&engine.instrument(), &engine.productInstrument());
    EXPECT_EQ(engine.parameterManager().getParameter(10100), &engine.parameters.GLOVAL_ROUTER_ID);
    EXPECT_EQ(engine.parameterManager().importantParameters(),
              (std::vector<int>{15110, 15120, 15150, 15151, 15111, 15112, 11110, 11120, 14110, 14120}));
    EXPECT_EQ(engine.numOfAudioEngineVersions(), 2u);
    EXPECT_EQ(engine.numOfAudioQualitySelections(), 0u);
    EXPECT_TRUE(engine.hasArpeggiator() && engine.hasTuning() && engine.hasNoteControl() && engine.hasTimingShift());
    EXPECT_EQ(engine.instrument().polyphonicCapacity(), 24u);
    EXPECT_EQ(engine.instrument().maxPolyphony(), 8u);
    EXPECT_NE(engine.arpeggiatorDocumentFileManager(), nullptr);
    EXPECT_NE(engine.microtuningDocumentFileManager(), nullptr);
    EXPECT_EQ(engine.oscItemCatalog.find(0).name, "basic_saw");
}

TEST(ProductEngine, AnA4SoundsAt440HzOnBothChannels) {
    Rig rig;
    Recording recording;
    recording.render(rig, 80, {MidiMessage(0x90, 69, 100)});
    // Skips the first 12000 samples, a quarter second at 48 kHz, to leave the attack out, and
    // measures the next 12000. The recording therefore has to hold at least 24000 samples, or the
    // span would reach past its end.
    const std::span<const float> held(recording.left.data() + 48000 / 4, 48000 / 4);
    EXPECT_NEAR(peakFrequency(held, Rig::SAMPLE_RATE), 440.0, 1.0);
    EXPECT_GT(rms(held), 0.01f);
    EXPECT_TRUE(allFinite(recording.left));
    EXPECT_TRUE(allFinite(recording.right));
    EXPECT_GT(rms(std::span<const float>(recording.right.data() + 48000 / 4, 48000 / 4)), 0.01f);
    EXPECT_EQ(rig.engine.parameters.NUM_OF_ACTIVE_VOICES.concreteValue(), 1.0f);

    // Released, it dies away to silence and frees its voice.
    Recording after;
    // A separate recording, so that its last 4800 samples, a tenth of a second, lie at the end of
    // the release.
    after.render(rig, 200, {MidiMessage(0x80, 69, 0)});
    EXPECT_LT(peak(std::span<const float>(after.left.end() - 4800, after.left.end())), 1e-4f);
    EXPECT_EQ(rig.engine.instrument().numOfActiveVoices(), 0u);
}

TEST(ProductEngine, EveryParameterIsReachableByIdAndTheOutputStaysFinite) {
    Rig rig;
    // The fixed seed repeats the same settings on each run, so a failing round can be reproduced.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    const auto& map = rig.engine.parameterManager().getParameterMap();
    EXPECT_GE(map.size(), 111u + 11u + 3u);
    for (int round = 0; round < 4; ++round) {
        for (const auto& [id, parameter] : map) {
            ASSERT_EQ(parameter->id(), id);          // registered under its own id
            if (id == 2120 || id == 1180) continue;  // keep the voices and the current engine version
            parameter->setNormalizedValue(unit(random), HOST, PLAIN);
        }
        Recording recording;
        // The first note climbs by a fifth each round, 48, 55, 62 and 69, against a constant 67.
        recording.render(rig, 40, {MidiMessage(0x90, 48 + round * 7, 110), MidiMessage(0x90, 67, 90)});
        ASSERT_TRUE(allFinite(recording.left)) << round;
        ASSERT_TRUE(allFinite(recording.right)) << round;
        EXPECT_LE(peak(recording.left), 1.0f);
        // Controller 123 is MIDI's All Notes Off; it releases the held notes before the next round
        // sets new values.
        rig.render({MidiMessage(0xB0, 123, 0)});
    }
}

TEST(ProductEngine, TheInstrumentWideLfosAndTheVoiceCountAreWrittenEveryBlock) {
    Rig rig;
    struct Recorder : ParameterObserver {
        void didChangeParam(const Parameter* parameter, Token token, AutomationEventType) override {
            // Only changes made with the meter token are kept, so the host's change of the LFO
            // rate below does not enter the list.
            if (token == TOKEN_ENGINE_METER) ids.push_back(parameter->id());
        }
        std::vector<int> ids;
    } recorder;
    rig.engine.parameterManager().addObserver(&recorder);
    rig.engine.parameters.lfo1.RATE.setValue(1.0f, HOST, PLAIN);
    // Lies outside the normalised range of 0 to 1, so the first block counts as a change.
    float previous = -1.0f;
    int changes = 0;
    for (int block = 0; block < 100; ++block) {
        rig.render(block == 0 ? std::deque<MidiMessage>{MidiMessage(0x90, 60, 100)} : std::deque<MidiMessage>{});
        const float value = rig.engine.parameters.lfo1.OUTPUT_2.normalizedValue();
        changes += value != previous ? 1 : 0;
        previous = value;
    }
    // Taken off before the checks, and in any case before the recorder goes out of scope, because
    // it is destroyed earlier than the rig.
    rig.engine.parameterManager().removeObserver(&recorder);
    EXPECT_GT(changes, 50);
    // The loop above followed OUTPUT_2 by value; this looks for OUTPUT_1 by its notification, so
    // both outputs are covered.
    EXPECT_NE(std::find(recorder.ids.begin(), recorder.ids.end(), 14190), recorder.ids.end());
    EXPECT_NE(std::find(recorder.ids.begin(), recorder.ids.end(), 10001), recorder.ids.end());
}

}  // namespace
