#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>
#include <vector>

#include "engine/ParameterManager.hpp"
#include "tests/support/Sound.hpp"
#include "tests/synth/EngineRig.hpp"

namespace {

using namespace Drevik;
using namespace Drevik::Test;

constexpr auto HOST = ParameterObserver::TOKEN_HOST;
constexpr auto PLAIN = AutomationEventType::NO_GESTURE;
constexpr float SAMPLE_RATE = 48000.0f;

// The product instrument's output stage on its own: DC blocker, compressor and saturator.
class OutputStage : public Cendrova::Instrument {
public:
    OutputStage() : Cendrova::Instrument(nullptr, parameters_, "") {}

    // Runs blocks of a constant or a sine through the stage and answers the last block.
    std::vector<float> run(int blocks, unsigned frames, float level, float hz = 0.0f) {
        std::vector<float> left(frames), right(frames);
        for (int block = 0; block < blocks; ++block) {
            for (unsigned k = 0; k < frames; ++k) {
                const double t = (block * frames + k) / double(SAMPLE_RATE);
                left[k] = right[k] = hz > 0.0f ? level * float(std::sin(2 * std::numbers::pi * hz * t)) : level;
            }
            postVolumeProcess({left.data(), right.data()}, frames, SAMPLE_RATE, Clock{}, {});
        }
        return left;
    }

private:
    static ParameterManager manager_;
    static Cendrova::Parameters parameters_;
};

ParameterManager OutputStage::manager_{"Product", 2};
Cendrova::Parameters OutputStage::parameters_{&OutputStage::manager_};

// Callers that take the instrument as the factory of its voices get product voices, each new.
TEST(ProductInstrument, IsTheFactoryOfTheProductsVoices) {
    OutputStage instrument;
    const iVoiceFactory& factory = instrument;
    const std::shared_ptr<iVoice> first = factory.createVoice(nullptr);
    const std::shared_ptr<iVoice> second = factory.createVoice(nullptr);
    EXPECT_NE(dynamic_cast<Cendrova::Voice*>(first.get()), nullptr);
    EXPECT_NE(dynamic_cast<Cendrova::Voice*>(second.get()), nullptr);
    EXPECT_NE(first, second);
}

TEST(ProductInstrument, TheOutputStageBlocksDc) {
    OutputStage stage;
    const std::vector<float> settled = stage.run(400, 256, 0.05f);
    EXPECT_LT(std::fabs(mean(settled)), 1e-4f);
}

// Below the threshold the compressor adds its +20 dB make-up and the saturator's slope of 2
// another 6 dB; above it the level grows by a third, and the saturator holds the peaks at 1.
TEST(ProductInstrument, TheCompressorsMakeUpLiftsQuietSignalsAndLoudOnesAreHeldBelowFullScale) {
    OutputStage quiet;
    const float quietGain = rms(quiet.run(100, 256, 0.001f, 1000.0f)) / (0.001f / std::sqrt(2.0f));
    EXPECT_NEAR(toDecibels(quietGain), 20.0 + 6.02, 0.1);

    OutputStage medium, loud;
    const float mediumLevel = rms(medium.run(100, 256, 0.1f, 1000.0f));
    const float loudLevel = rms(loud.run(100, 256, 0.3f, 1000.0f));
    EXPECT_LT(toDecibels(loudLevel / mediumLevel), 9.54 / 2.0);

    OutputStage hot;
    const std::vector<float> out = hot.run(100, 256, 4.0f, 1000.0f);
    EXPECT_LE(peak(out), 1.0f);
    EXPECT_GT(peak(out), 0.99f);
    EXPECT_TRUE(allFinite(out));
}

using Rig = EngineRig<ProductEngine>;

// At 120 BPM the left line repeats after two sixteenths (0.25 s) and the right after three.
TEST(ProductInstrument, TheDelayEchoesOnTheTempoGrid) {
    Rig rig;
    Cendrova::Parameters& parameters = rig.engine.parameters;
    parameters.delay.DELAY_SEND.setValue(1.0f, HOST, PLAIN);
    parameters.delay.DELAY_FDBK.setValue(0.0f, HOST, PLAIN);
    parameters.amp.AMP_ENV_R.setValue(0.0f, HOST, PLAIN);
    for (int block = 0; block < 300; ++block) rig.render();  // the delay times glide in

    std::vector<float> left, right;
    for (int block = 0; block < 90; ++block) {
        std::deque<MidiMessage> midi;
        if (block == 0) midi.push_back(MidiMessage(0x90, 69, 127));
        if (block == 4) midi.push_back(MidiMessage(0x80, 69, 0));
        rig.render(midi);
        left.insert(left.end(), rig.left.begin(), rig.left.end());
        right.insert(right.end(), rig.right.begin(), rig.right.end());
    }
    auto levelAt = [](const std::vector<float>& signal, double seconds) {
        const auto start = static_cast<std::size_t>(seconds * SAMPLE_RATE);
        return rms(std::span<const float>(signal.data() + start, 2048));
    };
    const float dry = levelAt(left, 0.0);
    EXPECT_GT(levelAt(left, 0.25), 0.3f * dry);
    EXPECT_LT(levelAt(left, 0.15), 0.05f * dry);
    EXPECT_GT(levelAt(right, 0.375), 0.3f * dry);
    EXPECT_LT(levelAt(right, 0.27), 0.05f * dry);
}

}  // namespace
