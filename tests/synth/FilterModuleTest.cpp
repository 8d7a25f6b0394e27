#include <gtest/gtest.h>

#include <vector>

#include "synth/cendrova/module/Filter.hpp"
#include "synth/cendrova/module/FilterAdaptors.hpp"
#include "synth/cendrova/module/FilterTypes.hpp"
#include "tests/support/Sound.hpp"
#include "tests/synth/ModuleRig.hpp"

namespace {

using namespace Drevik;
using namespace Drevik::Cendrova::Module;
using Drevik::Test::ModuleRig;
using Drevik::Test::SineSource;

constexpr float SR = ModuleRig::SAMPLE_RATE;
constexpr unsigned BLOCK = 256;

// The settled level of a sine of frequency hz through the first filter module.
struct FilterModule : ::testing::Test {
    ModuleRig rig;
    Cendrova::Parameters::Filter& group = rig.parameters.filter1;

    void SetUp() override {
        ModuleRig::set(group.DRIVE, 0.0f);
        ModuleRig::set(group.RESONANCE, 0.0f);
        rig.holdSources(1.0f, 1.0f, 1.0f, 1.0f);
    }

    float levelThrough(double hz, const iVoice::NoteInformation& note) {
        const float level = rig.filteredLevel(group, hz, 0.05f, note);
        EXPECT_GE(level, 0.0f) << "not finite";
        return level;
    }
    float levelThrough(double hz) { return levelThrough(hz, rig.note); }
};

// FREQ v stands for 33488.07 * 2^(-10 (1 - v)) Hz: at that frequency the 12 dB low pass (Q 0.7)
// is 3 dB down from its pass band.
TEST_F(FilterModule, FrequencyFollowsTheCutoffLaw) {
    for (float v : {0.5f, 0.6f, 0.7f}) {
        SCOPED_TRACE(v);
        ModuleRig::set(group.FREQ, v);
        const double corner = 33488.07 * std::exp2(-10.0 * (1.0 - v));
        const double drop = Drevik::Test::toDecibels(levelThrough(corner) / levelThrough(corner / 16.0));
        EXPECT_NEAR(drop, -3.1, 0.5);
    }
}

// Each modulation moves the cutoff by a known amount, so the level of a tone above the corner
// equals that with FREQ moved by the same amount.
TEST_F(FilterModule, ModulationsMoveTheCutoffByTheirLaws) {
    struct Case {
        const char* name;
        float freq;
        Parameter_SFloat* amount;
        float value;
        iVoice::NoteInformation note;
        float equivalentFreq;
    };
    auto& g = group;
    const auto middle = ModuleRig::noteAt(60.0f, 100);
    const Case cases[] = {
        {"key +1 an octave up", 0.4f, &g.FREQ_KEY, 1.0f, ModuleRig::noteAt(72.0f, 100), 0.5f},
        {"key -1 inverted", 0.4f, &g.FREQ_KEY, -1.0f, ModuleRig::noteAt(72.0f, 100), 0.3f},
        {"key at 60 unchanged", 0.4f, &g.FREQ_KEY, 0.7f, middle, 0.4f},
        {"key +0.5, fractional key", 0.4f, &g.FREQ_KEY, 0.5f, ModuleRig::noteAt(78.5f, 100),
         0.4f + 0.1f * float(std::log2(0.75 + 0.25 * std::exp2(18.5 / 12.0)))},
        {"velocity 127 +0.5", 0.2f, &g.FREQ_VEL, 1.0f, ModuleRig::noteAt(60.0f, 127), 0.7f},
        {"velocity 1 -0.49", 0.7f, &g.FREQ_VEL, 1.0f, ModuleRig::noteAt(60.0f, 1), 0.7f + (1.0f / 127.0f - 0.5f)},
        {"velocity, signed square", 0.4f, &g.FREQ_VEL, -0.5f, ModuleRig::noteAt(60.0f, 127), 0.4f - 0.125f},
        {"envelope -1 sweeps down", 1.0f, &g.FREQ_ENV, -1.0f, middle, 0.0f},
        {"envelope +0.5", 0.3f, &g.FREQ_ENV, 0.5f, middle, 0.55f},
        {"LFO -0.5 picks LFO 1", 0.3f, &g.FREQ_LFO, -0.5f, middle, 0.3f + 0.25f * -0.5f},
        {"LFO +0.5 picks LFO 2", 0.3f, &g.FREQ_LFO, 0.5f, middle, 0.55f},
    };
    rig.holdSources(1.0f, 1.0f, -0.5f, 1.0f);
    // The filter's own envelope held at 1.
    ModuleRig::set(g.ENV_A, 0.0f);
    ModuleRig::set(g.ENV_S, 1.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ModuleRig::set(g.FREQ, c.freq);
        ModuleRig::set(*c.amount, c.value);
        const float modulated = levelThrough(4000.0, c.note);
        ModuleRig::set(*c.amount, 0.0f);
        ModuleRig::set(g.FREQ, c.equivalentFreq);
        const float plain = levelThrough(4000.0, middle);
        EXPECT_NEAR(Drevik::Test::toDecibels(modulated / plain), 0.0, 0.15);
    }
}

TEST_F(FilterModule, TheEnvelopeLevelEntersSquared) {
    ModuleRig::set(group.ENV_A, 0.0f);
    ModuleRig::set(group.ENV_D, 0.0f);
    ModuleRig::set(group.ENV_S, std::sqrt(0.5f));  // sustains at 0.5
    ModuleRig::set(group.FREQ_ENV, -1.0f);
    ModuleRig::set(group.FREQ, 0.6f);
    const float modulated = levelThrough(4000.0);
    ModuleRig::set(group.FREQ_ENV, 0.0f);
    ModuleRig::set(group.FREQ, 0.35f);
    EXPECT_NEAR(Drevik::Test::toDecibels(modulated / levelThrough(4000.0)), 0.0, 0.15);
}

TEST_F(FilterModule, DefaultSettingsPassTheSignalThroughTheDriveStage) {
    Filter filter;
    EXPECT_EQ(filter.imple().type(), 0);
    EXPECT_FALSE(filter.checkImple(rig.parameters.filter1));
    EXPECT_FLOAT_EQ(filter.imple().modulationScale(), 1.0f);
    // Fully open: only the drive gain 0.25 + 10 DRIVE^2 and the soft saturator shape the tone.
    ModuleRig::set(group.DRIVE, 0.2f);
    SineSource sine{1000.0, 0.05f * 0.65f};
    std::vector<float> expected(20 * BLOCK);
    sine.fill(expected.data(), unsigned(expected.size()), SR);
    DSP::AsymSaturator(0.8f, 200).process(expected.data(), expected.data(), unsigned(expected.size()));
    EXPECT_NEAR(Drevik::Test::toDecibels(levelThrough(1000.0) / Drevik::Test::rms(expected)), 0.0, 0.1);
}

// A stage whose gain is the cutoff it is given, so the output shows the setting of each piece;
// its state is the number of samples it has seen, which a cross-fade must put back.
struct RecordingStage : XfadedFilter {
    static inline unsigned lastSeen = 0;  // the state of the most recently run stage
    unsigned seen = 0;
    unsigned saved = 0;

    int type() const override { return 42; }
    float modulationScale() const override { return 0.5f; }
    void process(float* out, const float* in, unsigned n, bool, float, float cutoff, float, float) override {
        for (unsigned i = 0; i < n; ++i) out[i] = in[i] * cutoff;
        lastSeen = seen += n;
    }
    void reset() override { seen = 0; }
    void backup() override { saved = seen; }
    void restore() override { seen = saved; }
};

// The stack's layers answer the type and scale of the filter they wrap.
TEST(FilterAdaptors, LayersAnswerTheWrappedType) {
    SatulatedFilterAdaptor<ProcDividedFilterAdaptor<XfadedFilterAdaptor<RecordingStage, 64>, 128>> stack;
    EXPECT_EQ(stack.type(), 42);
    EXPECT_EQ(stack.modulationScale(), 0.5f);
}

TEST(ProcDividedFilterAdaptor, NewSettingsArriveInPiecesFromThePreviousBlocksEnd) {
    ProcDividedFilterAdaptor<RecordingStage, 128> stage;
    std::vector<float> in(512, 1.0f), out(512);

    // After construction the settings start from 0: 512 samples arrive in four steps.
    stage.process(out.data(), in.data(), 512, true, SR, 0.7f, 0.5f, 0.25f);
    const float expected[] = {0.175f, 0.35f, 0.525f, 0.7f};
    for (unsigned i = 0; i < 4; ++i) {
        EXPECT_NEAR(out[i * 128], expected[i], 1e-5f);
        EXPECT_NEAR(out[i * 128 + 127], expected[i], 1e-5f);
    }
    // A block of up to 255 samples ends in one piece at the targets.
    stage.process(out.data(), in.data(), 200, true, SR, 0.2f, 0.5f, 0.25f);
    EXPECT_NEAR(out[0], 0.2f, 1e-6f);
    EXPECT_NEAR(out[199], 0.2f, 1e-6f);
    // 300 samples: one piece of 128 half-way... (172 remain, taken in one piece).
    stage.process(out.data(), in.data(), 300, true, SR, 0.5f, 0.5f, 0.25f);
    EXPECT_NEAR(out[0], 0.2f + 0.3f * 128.0f / 300.0f, 1e-5f);
    EXPECT_NEAR(out[127], 0.2f + 0.3f * 128.0f / 300.0f, 1e-5f);
    EXPECT_NEAR(out[128], 0.5f, 1e-6f);
    EXPECT_NEAR(out[299], 0.5f, 1e-6f);
    // Reset starts from 0 again.
    stage.reset();
    stage.process(out.data(), in.data(), 256, true, SR, 0.4f, 0.5f, 0.25f);
    EXPECT_NEAR(out[0], 0.2f, 1e-6f);
    EXPECT_NEAR(out[255], 0.4f, 1e-6f);
}

TEST(XfadedFilterAdaptor, JumpsOfMoreThanAnOctaveCrossFadeTheFirst64Samples) {
    XfadedFilterAdaptor<RecordingStage, 64> stage;
    std::vector<float> in(128, 1.0f), out(128);
    stage.process(out.data(), in.data(), 128, true, SR, 0.5f, 0.5f, 0.25f);
    EXPECT_EQ(out[0], 0.5f);  // the first block is never cross-faded

    stage.process(out.data(), in.data(), 128, true, SR, 0.65f, 0.5f, 0.25f);
    // The run at the old cutoff was undone: the state saw the block once.
    EXPECT_EQ(RecordingStage::lastSeen, 256u);
    for (unsigned i : {0u, 16u, 32u, 63u}) {
        EXPECT_NEAR(out[i], 0.5f * (1.0f - i / 64.0f) + 0.65f * (i / 64.0f), 1e-6f) << i;
    }
    EXPECT_EQ(out[64], 0.65f);
    EXPECT_EQ(out[127], 0.65f);

    // An octave (0.1) is not cross-faded.
    stage.process(out.data(), in.data(), 128, true, SR, 0.55f, 0.5f, 0.25f);
    EXPECT_EQ(out[0], 0.55f);

    // Blocks shorter than the fade fade over their own length; one sample takes the new value.
    stage.process(out.data(), in.data(), 16, true, SR, 0.2f, 0.5f, 0.25f);
    EXPECT_NEAR(out[8], 0.55f * 0.5f + 0.2f * 0.5f, 1e-6f);
    stage.process(out.data(), in.data(), 1, true, SR, 0.9f, 0.5f, 0.25f);
    EXPECT_EQ(out[0], 0.9f);

    // After reset the next block takes its cutoff as the previous one.
    stage.reset();
    stage.process(out.data(), in.data(), 128, true, SR, 0.1f, 0.5f, 0.25f);
    EXPECT_EQ(out[0], 0.1f);
}

// Passes its input through unchanged.
struct Through : Filter::Imple {
    int type() const override { return 7; }
    float modulationScale() const override { return 1.0f; }
    void process(float* out, const float* in, unsigned n, bool, float, float, float, float) override {
        std::copy(in, in + n, out);
    }
    void reset() override {}
};

TEST(SatulatedFilterAdaptor, DriveGainRampsWhenTheDriveChanges) {
    SatulatedFilterAdaptor<Through> stage;
    DSP::AsymSaturator saturator(0.8f, 200);
    std::vector<float> in(64, 0.01f), out(64);
    auto saturated = [&](float x) {
        float y;
        saturator.process(&y, &x, 1);
        return y;
    };
    stage.process(out.data(), in.data(), 64, true, SR, 0.5f, 0.0f, 0.0f);
    EXPECT_FLOAT_EQ(out[10], saturated(0.01f * 0.25f));
    stage.process(out.data(), in.data(), 64, true, SR, 0.5f, 0.0f, 1.0f);
    EXPECT_FLOAT_EQ(out[0], saturated(0.01f * 0.25f));
    EXPECT_FLOAT_EQ(out[63], saturated(0.01f * 10.25f));
    stage.process(out.data(), in.data(), 64, true, SR, 0.5f, 0.0f, 1.0f);
    EXPECT_FLOAT_EQ(out[0], saturated(0.01f * 10.25f));
    // Without saturation the stage passes the filter's output.
    stage.process(out.data(), in.data(), 64, false, SR, 0.5f, 0.0f, 1.0f);
    EXPECT_FLOAT_EQ(out[0], 0.01f);
}

TEST(NullFilter, PassesTheSignalUnchanged) {
    Null_Filter filter;
    EXPECT_EQ(filter.type(), -1);
    std::vector<float> in{0.5f, -0.25f, 1.0f}, out(3);
    filter.process(out.data(), in.data(), 3, true, SR, 0.0f, 1.0f, 1.0f);
    EXPECT_EQ(out, in);
    EXPECT_EQ(Filter::createImple(-1), nullptr);
    EXPECT_EQ(Filter::createImple(0)->type(), 0);
}

}  // namespace
