/*
 * Checks the low-frequency oscillator at two levels: the wave generators as functions of phase and
 * shape, and the LFO that moves the phase from block to block. A process call returns the wave's
 * start and end values and fills the buffer if one is given. With key sync the phase advances by
 * the samples processed; without it the phase follows the host's sample clock, so tests for that
 * mode pass times that run on, skip ahead or jump back. Many tests use a rising saw, because its
 * value equals the phase and makes it directly visible.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <stdexcept>
#include <vector>

#include "dsp/LFO.hpp"
#include "dsp/LfoWaveGenerators.hpp"
#include "tests/support/Sound.hpp"

namespace {

using namespace Drevik;
namespace Sound = Drevik::Test;
using DSP::LFO;

constexpr float RATE = 48000.0f;

// Reads one point of a wave without running the LFO. The generator takes the cycle first, then
// phase and shape, whereas this helper puts the cycle last so that it can default to 0.
float waveOf(LFO::WAVEFORM_TYPE kind, float phase, float shape, float cycle = 0.0f) {
    LFO lfo(kind);
    return lfo.getWaveGenelator(kind)->wave(cycle, phase, shape);
}

// The values fit (1 - cos(2 pi p)) / 2, which runs from 0 to 1. With the cosine driven five times
// over, the upper limit is reached where -cos(2 pi p) = 0.2, at p = 0.282, and p = 0 gives -2,
// which clips to 0.
TEST(LFO, SineStartsAtZeroAndPeaksMidCycle) {
    EXPECT_NEAR(waveOf(LFO::SINE, 0.0f, 0.0f), 0.0f, 1e-6f);
    EXPECT_NEAR(waveOf(LFO::SINE, 0.25f, 0.0f), 0.5f, 1e-6f);
    EXPECT_NEAR(waveOf(LFO::SINE, 0.5f, 0.0f), 1.0f, 1e-6f);
    EXPECT_NEAR(waveOf(LFO::SINE, 0.75f, 0.0f), 0.5f, 1e-6f);
    // Shape 1 drives the sine five times over and clips it: 1 already from about 0.282.
    EXPECT_LT(waveOf(LFO::SINE, 0.28f, 1.0f), 1.0f);
    EXPECT_EQ(waveOf(LFO::SINE, 0.285f, 1.0f), 1.0f);
    EXPECT_EQ(waveOf(LFO::SINE, 0.0f, 1.0f), 0.0f);
}

// One expected point of a wave. Shape comes before phase here, the reverse of the order in waveOf.
struct WaveCase {
    LFO::WAVEFORM_TYPE kind;
    float shape;
    float phase;
    float value;
};

TEST(LFO, WavesAndShapesOfTheDeterministicKinds) {
    // Shapes between two named waves blend them linearly. For SAW_TRI_SQU at shape 0.25 and phase
    // 0.25, the falling saw gives 0.75 and the triangle 0.5, so the value is 0.625. For the spike
    // at shape 0, phase 0.05 is halfway down a fall of length 0.1, hence 0.5.
    const WaveCase cases[] = {
        // Triangle-saw: s = 0 falling saw, 0.5 triangle, 1 rising saw.
        {LFO::TRIANGLE_SAW, 0.0f, 0.25f, 0.75f},
        {LFO::TRIANGLE_SAW, 0.5f, 0.0f, 0.0f},
        {LFO::TRIANGLE_SAW, 0.5f, 0.25f, 0.5f},
        {LFO::TRIANGLE_SAW, 0.5f, 0.5f, 1.0f},
        {LFO::TRIANGLE_SAW, 0.5f, 0.75f, 0.5f},
        {LFO::TRIANGLE_SAW, 1.0f, 0.25f, 0.25f},
        // Spike: falls from 1 over 0.1 + 0.9 s of the cycle.
        {LFO::SPIKE_SAW, 0.0f, 0.0f, 1.0f},
        {LFO::SPIKE_SAW, 0.0f, 0.05f, 0.5f},
        {LFO::SPIKE_SAW, 0.0f, 0.2f, 0.0f},
        {LFO::SPIKE_SAW, 1.0f, 0.5f, 0.5f},
        // Rectangle: high for 10 % at s = 0, 90 % at s = 1.
        {LFO::RECTANGLE, 0.0f, 0.05f, 1.0f},
        {LFO::RECTANGLE, 0.0f, 0.15f, 0.0f},
        {LFO::RECTANGLE, 1.0f, 0.85f, 1.0f},
        {LFO::RECTANGLE, 1.0f, 0.95f, 0.0f},
        // Saw -> triangle -> square.
        {LFO::SAW_TRI_SQU, 0.0f, 0.25f, 0.75f},
        {LFO::SAW_TRI_SQU, 0.25f, 0.25f, 0.625f},
        {LFO::SAW_TRI_SQU, 0.5f, 0.75f, 0.5f},
        {LFO::SAW_TRI_SQU, 0.75f, 0.25f, 0.75f},
        {LFO::SAW_TRI_SQU, 1.0f, 0.25f, 1.0f},
        {LFO::SAW_TRI_SQU, 1.0f, 0.75f, 0.0f},
        // Rising saw -> triangle -> falling saw -> pulse.
        {LFO::USAW_TRI_DSAW_PLS, 0.0f, 0.3f, 0.3f},
        {LFO::USAW_TRI_DSAW_PLS, 0.25f, 0.25f, 0.5f},
        {LFO::USAW_TRI_DSAW_PLS, 0.25f, 0.75f, 0.5f},
        {LFO::USAW_TRI_DSAW_PLS, 0.5f, 0.3f, 0.7f},
        {LFO::USAW_TRI_DSAW_PLS, 0.625f, 0.3f, 0.85f},
        {LFO::USAW_TRI_DSAW_PLS, 0.75f, 0.85f, 1.0f},
        {LFO::USAW_TRI_DSAW_PLS, 0.75f, 0.95f, 0.0f},
        {LFO::USAW_TRI_DSAW_PLS, 1.0f, 0.05f, 1.0f},
        {LFO::USAW_TRI_DSAW_PLS, 1.0f, 0.2f, 0.0f},
        // Rising saw -> triangle -> falling saw -> square (-> random, below).
        {LFO::USAW_TRI_DSAW_SQU_RND, 0.0f, 0.3f, 0.3f},
        {LFO::USAW_TRI_DSAW_SQU_RND, 0.25f, 0.25f, 0.5f},
        {LFO::USAW_TRI_DSAW_SQU_RND, 0.625f, 0.3f, 0.85f},
        {LFO::USAW_TRI_DSAW_SQU_RND, 0.625f, 0.7f, 0.15f},
        {LFO::USAW_TRI_DSAW_SQU_RND, 0.75f, 0.25f, 1.0f},
        {LFO::USAW_TRI_DSAW_SQU_RND, 0.75f, 0.75f, 0.0f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(waveOf(c.kind, c.phase, c.shape), c.value, 1e-5f) << c.kind << " s " << c.shape << " p " << c.phase;
}

TEST(LFO, EachKindHasItsGenerator) {
    LFO lfo(LFO::SINE);
    for (int kind = 0; kind < LFO::WAVEFORM_COUNT; ++kind) {
        const auto* generator = lfo.getWaveGenelator(LFO::WAVEFORM_TYPE(kind));
        // Must be an assertion that ends the test, because the next line dereferences the pointer.
        ASSERT_NE(generator, nullptr);
        EXPECT_EQ(generator->kind(), kind);
        // These three kinds jump between levels, so a straight line across a block would invent
        // values in between; they report that they do not interpolate.
        const bool held = kind == LFO::RECTANGLE || kind == LFO::RANDOM || kind == LFO::STEP_SEQ;
        EXPECT_EQ(generator->isInterpolating(), !held) << kind;
    }
    // For a kind out of range the lookup answers with null, while the constructor, which has no
    // such answer to give, throws.
    EXPECT_EQ(lfo.getWaveGenelator(LFO::WAVEFORM_TYPE(9)), nullptr);
    EXPECT_THROW(LFO(LFO::WAVEFORM_TYPE(9)), std::invalid_argument);
    EXPECT_THROW(LFO(LFO::WAVEFORM_TYPE(-1)), std::invalid_argument);
}

TEST(LFO, KeySyncAdvancesThePhaseByTheBlockAndRestarts) {
    LFO lfo(LFO::TRIANGLE_SAW);  // shape 1: the rising saw shows the phase
    lfo.setKeysync(true);
    lfo.setWavelength(1.0f);
    std::vector<float> block(480);
    for (int k = 0; k < 5; ++k) {
        // The host time jumps by an arbitrary amount per block and must have no influence while
        // key sync is on. 480 samples of a one-second wave are 0.01 of a cycle.
        const auto [start, end] = lfo.process(block.data(), 480, RATE, 1.0f, 123456789ull * k);
        EXPECT_NEAR(start, 0.01f * float(k), 1e-5f) << k;
        // The end value belongs to the block's last sample, 479 samples after the first, and not
        // to the start of the next block.
        EXPECT_NEAR(end, 0.01f * float(k) + 479.0f / 48000.0f, 1e-5f) << k;
        // A straight line between the two, both ends included.
        EXPECT_NEAR(block[240], start + (end - start) * 240.0f / 479.0f, 1e-6f);
    }
    // The stored phase already points at the next block: five blocks of 0.01.
    EXPECT_NEAR(lfo.phase(), 0.05f, 1e-5f);
    lfo.restart();
    EXPECT_NEAR(lfo.process(nullptr, 480, RATE, 1.0f, 0).first, 0.0f, 1e-6f);

    // The phase shift moves the wave, not the phase.
    lfo.setPhaseShift(0.25f);
    // The call before this one moved the phase to 0.01, and the shift adds 0.25 on top when the
    // wave is read.
    EXPECT_NEAR(lfo.process(nullptr, 480, RATE, 1.0f, 0).first, 0.26f, 1e-5f);
}

TEST(LFO, FreeRunningLfosFollowTheHostClock) {
    LFO early(LFO::TRIANGLE_SAW), late(LFO::TRIANGLE_SAW);
    early.setWavelength(0.37f);
    late.setWavelength(0.37f);
    std::vector<std::pair<float, float>> earlyValues;
    // 0.37 seconds are 17760 samples, so the 375 blocks span more than ten cycles and many starts
    // fall inside a cycle.
    for (unsigned long long t = 0; t < 48000 * 4; t += 512)
        earlyValues.push_back(early.process(nullptr, 512, RATE, 1.0f, t));
    // Created later, first processed at the 200th block: in step from its first block.
    for (std::size_t b = 200; b < earlyValues.size(); ++b) {
        const auto [start, end] = late.process(nullptr, 512, RATE, 1.0f, 512ull * b);
        EXPECT_NEAR(start, earlyValues[b].first, 1e-3f) << b;
        EXPECT_NEAR(end, earlyValues[b].second, 1e-3f) << b;
    }
    // The clock skips ahead to 37 seconds, exactly 100 cycles of 0.37 seconds, so the phase is
    // back at 0.
    EXPECT_NEAR(early.process(nullptr, 512, RATE, 1.0f, 48000 * 37).first, 0.0f, 1e-3f);
}

TEST(LFO, HostTimeGoingBackwardsDropsThePhaseToZero) {
    LFO lfo(LFO::TRIANGLE_SAW);
    lfo.process(nullptr, 256, RATE, 1.0f, 480000);
    lfo.process(nullptr, 256, RATE, 1.0f, 480256 + 12000);
    // Time 1000 lies before the previous block. The phase restarts at exactly 0, not at the
    // 1000/48000 that the clock alone would give, and the next block counts on from there by 256
    // samples.
    const auto [start, end] = lfo.process(nullptr, 256, RATE, 1.0f, 1000);
    EXPECT_EQ(start, 0.0f);
    EXPECT_TRUE(std::isfinite(end));
    EXPECT_NEAR(lfo.process(nullptr, 256, RATE, 1.0f, 1256).first, 256.0f / 48000.0f, 1e-5f);
}

TEST(LFO, HeldKindsHoldTheEndValueOverTheBlock) {
    LFO lfo(LFO::RECTANGLE);
    lfo.setKeysync(true);
    lfo.setWavelength(0.01f);  // 480 samples
    std::vector<float> block(40);
    // Phase 0..39/480: high (below 0.1 at shape 0) throughout.
    lfo.process(block.data(), 40, RATE, 0.0f, 0);
    EXPECT_EQ(block, std::vector<float>(40, 1.0f));
    // Phase 40/480 .. 79/480: crosses 0.1, so the whole block holds the low end.
    const auto [start, end] = lfo.process(block.data(), 40, RATE, 0.0f, 0);
    EXPECT_EQ(end, 0.0f);
    // The start value is reported as 0 too, although the wave is still high at phase 40/480,
    // because held kinds use the end value for the whole block.
    EXPECT_EQ(start, 0.0f);
    EXPECT_EQ(block, std::vector<float>(40, 0.0f));
}

// Distinct values one LFO gives over a number of blocks.
std::size_t distinctValues(LFO& lfo, int blocks, float shape, bool withBuffer) {
    std::vector<float> buffer(128);
    std::set<float> values;
    for (int b = 0; b < blocks; ++b) {
        // The host time advances with the blocks but begins at 0 on every call, so a second call
        // on a free-running LFO also includes a jump backwards.
        const auto [start, end] = lfo.process(withBuffer ? buffer.data() : nullptr, 128, RATE, shape, 128ull * b);
        EXPECT_GE(end, 0.0f);
        EXPECT_LE(end, 1.0f);
        values.insert(end);
    }
    return values.size();
}

TEST(LFO, RandomWaveDrawsANewValueEveryCycleWithAndWithoutKeySync) {
    for (bool keySync : {true, false}) {
        for (bool withBuffer : {true, false}) {
            LFO lfo(LFO::RANDOM);
            lfo.setKeysync(keySync);
            lfo.setWavelength(0.01f);  // a cycle every 480 samples: 3.75 blocks
            // 1000 blocks hold 266 cycle starts.
            EXPECT_GE(distinctValues(lfo, 1000, 0.0f, withBuffer), 260u) << keySync << withBuffer;
            EXPECT_LE(distinctValues(lfo, 1000, 0.0f, withBuffer), 268u) << keySync << withBuffer;
        }
    }
}

TEST(LFO, RandomWaveKeepsChangingAfterTheHostJumpsBack) {
    LFO lfo(LFO::RANDOM);
    lfo.setWavelength(0.01f);
    // One day in samples. At 0.01 seconds per cycle that is 8.64 million cycles, a count a float
    // can still hold exactly.
    const unsigned long long later = 48000ull * 3600 * 24;
    for (int b = 0; b < 100; ++b) lfo.process(nullptr, 128, RATE, 0.0f, later + 128ull * b);
    // Backwards: the unsigned difference is vast, the count of cycles it adds meaningless.
    std::set<float> values;
    for (int b = 0; b < 1000; ++b) values.insert(lfo.process(nullptr, 128, RATE, 0.0f, 128ull * b).second);
    EXPECT_GE(values.size(), 260u);
    // 16777216 is 2^24. From there on a float can no longer represent every whole number, so
    // adding one cycle could leave the count unchanged and the random wave would stop drawing new
    // values.
    EXPECT_LT(lfo.cycleCount(), 16777216.0f);
}

TEST(LFO, SmoothedKindsGlideBetweenStepsGivenABufferOrNot) {
    LFO smooth(LFO::RANDOM), twin(LFO::RANDOM);
    for (LFO* l : {&smooth, &twin}) {
        l->setKeysync(true);
        l->setWavelength(0.01f);
    }
    // The blocks are written end to end, so the step check further down also covers the joins
    // between blocks. 5120 samples contain ten complete cycles.
    std::vector<float> out(128 * 40);
    for (int b = 0; b < 40; ++b) {
        const auto withBuffer = smooth.process(out.data() + 128 * b, 128, RATE, 0.1f, 0);
        const auto without = twin.process(nullptr, 128, RATE, 0.1f, 0);
        // Both draw from the one process-wide source, so only their range is compared: the
        // smoothing never carries a value outside 0..1.
        for (float value : {withBuffer.first, withBuffer.second, without.first, without.second}) {
            EXPECT_TRUE(value >= 0.0f && value <= 1.0f) << value;
        }
    }
    // k = 1 - exp(-2 pi 0.1) = 0.47: no step is larger than half of a full-scale jump.
    EXPECT_LT(Sound::largestStep(out), 0.54f);

    // Shape 0 leaves the steps unsmoothed.
    LFO raw(LFO::RANDOM);
    raw.setKeysync(true);
    raw.setWavelength(0.01f);
    std::vector<float> block(128);
    raw.process(block.data(), 128, RATE, 0.0f, 0);
    // 128 samples are well inside the first cycle of 480, so without smoothing they all hold one
    // drawn value.
    EXPECT_EQ(block, std::vector<float>(128, block[0]));
}

TEST(LFO, StepSequenceWithoutStepsHoldsZero) {
    LFO lfo(LFO::STEP_SEQ);
    lfo.setKeysync(true);
    lfo.setWavelength(0.01f);
    std::vector<float> block(480);
    // Each block is one complete cycle, so the sequence also wraps around with no steps to read.
    for (int cycle = 0; cycle < 3; ++cycle) {
        EXPECT_EQ(lfo.process(block.data(), 480, RATE, 0.5f, 0), std::make_pair(0.0f, 0.0f));
        EXPECT_EQ(block, std::vector<float>(480, 0.0f));
    }
}

TEST(LFO, RandomMorphStepsAtEveryHalfCycle) {
    LFO lfo(LFO::USAW_TRI_DSAW_SQU_RND);
    lfo.setKeysync(true);
    lfo.setWavelength(0.02f);  // 960 samples: a half cycle every 480, blocks of 120
    std::vector<float> block(120);
    std::vector<float> ends;
    for (int b = 0; b < 64; ++b) ends.push_back(lfo.process(block.data(), 120, RATE, 1.0f, 0).second);
    std::set<float> values(ends.begin(), ends.end());
    // 64 blocks of 120 samples are 7680 samples, or 16 half cycles of four blocks each. Every half
    // cycle must bring one new value and hold it for its four blocks.
    EXPECT_EQ(values.size(), 16u);
    for (float v : ends) {
        EXPECT_GE(v, 0.0f);
        EXPECT_LE(v, 1.0f);
    }
}

TEST(LFO, EmptyBlocksZeroWavelengthAndZeroSampleRateAreHarmless) {
    for (int kind = 0; kind < LFO::WAVEFORM_COUNT; ++kind) {
        LFO lfo{LFO::WAVEFORM_TYPE(kind)};
        // -7 lies outside the 0 to 1 range of the waves, so a write made by an empty block would
        // be noticed.
        std::vector<float> block(4, -7.0f);
        for (float* out : {block.data(), static_cast<float*>(nullptr)}) {
            const auto [start, end] = lfo.process(out, 0, RATE, 0.5f, 100);
            EXPECT_TRUE(std::isfinite(start) && std::isfinite(end)) << kind;
        }
        EXPECT_EQ(block, std::vector<float>(4, -7.0f)) << kind;

        for (float bad : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
            lfo.setWavelength(bad);
        // None of the four values is accepted as a wavelength, so it still reads 1.
        EXPECT_EQ(lfo.wavelength(), 1.0f);

        // With key sync the phase depends only on the samples processed, so the unchanged host
        // time of 0 plays no part in the check below.
        lfo.setKeysync(true);
        lfo.process(block.data(), 4, RATE, 0.5f, 0);
        const float phase = lfo.phase();
        lfo.process(block.data(), 4, 0.0f, 0.5f, 0);
        // A sample rate of 0 gives no usable step per sample. The phase has to stay where the
        // ordinary block before it left it, and the output must still be finite.
        EXPECT_EQ(lfo.phase(), phase) << kind;
        EXPECT_TRUE(Sound::allFinite(block)) << kind;
    }
}

}  // namespace
