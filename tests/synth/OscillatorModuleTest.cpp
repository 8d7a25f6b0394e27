/*
 * Plays single oscillator modules block by block, on envelope and LFO values held constant, and
 * checks pitch, shape, level and note handling against closed formulas or a reference saw. The
 * fixture owns the rig and the oscillator: a test sets parameters and rig.note, calls start(),
 * then collects samples with render(). Phase, note state and envelopes carry over from one
 * render() to the next, so the order of calls within a test matters. Sample-exact comparisons with
 * rawSaw() hold only while the module's saw also began at phase 0.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "dsp/osc/AliasFreeOsc.hpp"
#include "dsp/osc/ShapingOsc.hpp"
#include "synth/cendrova/module/Oscillator.hpp"
#include "synth/cendrova/module/OscillatorTypes.hpp"
#include "tests/support/HarmonicAnalysis.hpp"
#include "tests/support/Sound.hpp"
#include "tests/synth/ModuleRig.hpp"

namespace {

using namespace Drevik;
using namespace Drevik::Cendrova::Module;
using Drevik::Test::ModuleRig;

constexpr float SR = ModuleRig::SAMPLE_RATE;
constexpr unsigned BLOCK = 256;

struct OscillatorModule : ::testing::Test {
    ModuleRig rig;
    // Refers into rig, so it must stay declared after it: members are initialised in declaration
    // order.
    Cendrova::Parameters::Oscillator& group = rig.parameters.osc1;
    Oscillator oscillator;

    void SetUp() override {
        // Level 1 makes the expected scale exactly 0.1, the factor most comparisons below use.
        ModuleRig::set(group.LEVEL, 1.0f);
        rig.note = ModuleRig::noteAt(57.0f, 127);  // 220 Hz
        // ENV 1 at 0.5, ENV 2 at 1, LFO 1 at -1, LFO 2 at +1.
        rig.holdSources(0.5f, 1.0f, -1.0f, 1.0f);
    }
    // The note number and velocity come from rig.note at the time of the call, so a test changes
    // rig.note first. The fixed 57 is the number the tests later hand to noteOff.
    void start() { oscillator.noteOn(nullptr, VoicingType::Poly, 57, rig.note.note, rig.note.velocity, 0, group); }
    std::vector<float> render(unsigned blocks) {
        std::vector<float> out;
        for (unsigned block = 0; block < blocks; ++block) {
            // The sources run before the oscillator because process() reads both envelopes and
            // both LFOs for the same block.
            rig.runSources(BLOCK);
            const float* samples = oscillator.process(BLOCK, SR, rig.clock, rig.note, AudioQuality::Normal, nullptr,
                                                      rig.parameters, rig.env1, rig.env2, rig.lfo1, rig.lfo2, group);
            out.insert(out.end(), samples, samples + BLOCK);
        }
        return out;
    }
    // Rounds down to whole blocks, so a rendered stretch can be up to one block shorter than the
    // seconds asked for.
    unsigned blocksOf(double seconds) const { return unsigned(seconds * SR / BLOCK); }
    // The last second of 1.2 seconds at another sample rate.
    std::vector<float> renderLastSecondAt(float sampleRate) {
        std::vector<float> out;
        // Whole blocks overshoot the target slightly: at 44100 the loop stops after 207 blocks,
        // 52992 samples for a target of 52920. The slice returned then starts at sample 8892,
        // which drops the start of the note and whatever a previous note left behind.
        while (out.size() < std::size_t(1.2 * sampleRate)) {
            rig.runSources(BLOCK);
            const float* samples =
                oscillator.process(BLOCK, sampleRate, rig.clock, rig.note, AudioQuality::Normal, nullptr,
                                   rig.parameters, rig.env1, rig.env2, rig.lfo1, rig.lfo2, group);
            out.insert(out.end(), samples, samples + BLOCK);
        }
        return {out.end() - std::ptrdiff_t(sampleRate), out.end()};
    }
};

// The saw type's own sound, from phase 0, at a fixed p1 and p2.
std::vector<float> rawSaw(float frequency, float p1, float p2, unsigned blocks) {
    DSP::OSC::ShapingSawOsc saw;
    // Both oscillators and the scratch buffer live outside the loop so that their phases run on
    // across block borders, as they do in the module.
    DSP::OSC::SquareOsc sub;
    std::vector<float> subBuffer, out(blocks * BLOCK);
    for (unsigned block = 0; block < blocks; ++block) {
        float* o = out.data() + block * BLOCK;
        saw.setFrequency(frequency);
        saw.setShapeParameter(0, p1);
        saw.process(o, BLOCK, SR);
        // Mixes the sub-oscillator into the saw already in the block. No gain is applied here, so
        // callers multiply by the module's 0.1 and level themselves.
        addSubOscillator(o, BLOCK, SR, frequency, p2, subBuffer, sub);
    }
    return out;
}

// Type -1 stands for nothing built yet. checkImple() answers true when it had to build and false
// when the type in place already matches the parameter, so a second call must leave it alone.
TEST_F(OscillatorModule, DefaultTypeIsTheSawBuiltAtTheFirstBlock) {
    EXPECT_EQ(oscillator.imple().type(), -1);
    EXPECT_TRUE(oscillator.checkImple(group));
    EXPECT_EQ(oscillator.imple().type(), 0);
    EXPECT_FALSE(oscillator.checkImple(group));
    EXPECT_FLOAT_EQ(oscillator.imple().gain(), 0.1f);
}

// The module renders its type at the voice's pitch and scales it by 0.1 x LEVEL^2.
TEST_F(OscillatorModule, RendersTheSawTypeAtATenthOfTheSquaredLevel) {
    ModuleRig::set(group.LEVEL, 0.7f);
    ModuleRig::set(group.P1, 0.3f);
    ModuleRig::set(group.P2, -0.5f);
    start();
    const std::vector<float> out = render(8);
    const std::vector<float> raw = rawSaw(rig.note.frequency, 0.3f, -0.5f, 8);
    // A step of 37 shares no factor with the block length, so the samples checked fall at changing
    // offsets within the blocks.
    for (std::size_t i = 0; i < out.size(); i += 37) {
        ASSERT_NEAR(out[i], 0.1f * 0.49f * raw[i], 1e-6f) << i;
    }
}

TEST(SubOscillator, OneOrTwoOctavesDownAtTheSquaredLevelAndIdleAtZero) {
    for (float p2 : {0.5f, -0.5f, 1.0f}) {
        // The sub-oscillator is added to what the buffer holds, so a zeroed buffer leaves it alone
        // to be measured. The sign of p2 picks the octave and its square the level: -0.5 gives 110
        // Hz at an RMS near 0.25 x 0.785 = 0.196.
        std::vector<float> out(16384, 0.0f), subBuffer;
        DSP::OSC::SquareOsc sub;
        addSubOscillator(out.data(), 16384, SR, 440.0f, p2, subBuffer, sub);
        EXPECT_NEAR(Drevik::Test::peakFrequency(out, SR), p2 > 0 ? 220.0 : 110.0, 1.0) << p2;
        EXPECT_NEAR(Drevik::Test::rms(out), p2 * p2 * 0.785f, 0.02f) << p2;
    }
    std::vector<float> out(64, 0.25f), subBuffer;
    DSP::OSC::SquareOsc sub;
    addSubOscillator(out.data(), 64, SR, 440.0f, 0.0f, subBuffer, sub);
    EXPECT_EQ(out, std::vector<float>(64, 0.25f));
    // An empty scratch buffer shows that p2 = 0 skips the rendering altogether, rather than adding
    // a silent signal.
    EXPECT_TRUE(subBuffer.empty());
}

// Pitch: voice frequency x 2^((cent + 12 oct + semi) / 12) x 2^(E a^4) x 2^(L b^4).
TEST_F(OscillatorModule, PitchLaws) {
    struct Case {
        const char* name;
        int oct, semi;
        float cent, env, lfo;
        double ratio;
    };
    // The sign of a depth picks its source: negative reads ENV 1 or LFO 1, positive ENV 2 or LFO
    // 2. The fourth power makes small depths fine: 0.5 on ENV 2 at 1 moves the pitch by 0.0625
    // octave, a ratio of 2^(1/16).
    const Case cases[] = {
        {"plain", 0, 0, 0.0f, 0.0f, 0.0f, 1.0},
        {"octave +2, semitone -12", 2, -12, 0.0f, 0.0f, 0.0f, 2.0},
        {"fifth", 0, 7, 0.0f, 0.0f, 0.0f, std::exp2(7.0 / 12.0)},
        {"cent +1 is a semitone", 0, 0, 1.0f, 0.0f, 0.0f, std::exp2(1.0 / 12.0)},
        {"envelope 0.5 on ENV 2 at 1", 0, 0, 0.0f, 0.5f, 0.0f, std::exp2(1.0 / 16.0)},
        {"envelope -1 on ENV 1 at 0.5", 0, 0, 0.0f, -1.0f, 0.0f, std::exp2(0.5)},
        {"LFO -1 on LFO 1 at -1", 0, 0, 0.0f, 0.0f, -1.0f, 0.5},
        {"LFO 0.5 on LFO 2 at +1", -1, 0, 0.0f, 0.0f, 0.5f, std::exp2(-1.0 + 1.0 / 16.0)},
    };
    ModuleRig::set(group.P1, 0.0f);  // a plain saw: its fundamental is its strongest partial
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ModuleRig::set(group.PITCH_OCT, c.oct);
        ModuleRig::set(group.PITCH_SEM, c.semi);
        ModuleRig::set(group.PITCH_CNT, c.cent);
        ModuleRig::set(group.PITCH_ENV, c.env);
        ModuleRig::set(group.PITCH_LFO, c.lfo);
        start();
        // One oscillator plays all the cases, so the first blocks after each change are thrown
        // away before measuring.
        render(4);
        const std::vector<float> out = render(64);
        ASSERT_TRUE(Drevik::Test::allFinite(out));
        // The search starts at 50 Hz, below the lowest pitch in the table, 110 Hz.
        EXPECT_NEAR(Drevik::Test::centsBetween(Drevik::Test::peakFrequency(out, SR, 50.0), 220.0 * c.ratio), 0.0, 3.0);
    }
}

// P1 = P1 + E a^2 + smoothed L b^2 + velocity u |u| + d (2 note/120 - 1), clamped: each
// setting renders the saw type at the p1 it should reach.
TEST_F(OscillatorModule, ShapeLaws) {
    struct Case {
        const char* name;
        Parameter_SFloat* amount;
        float value;
        int note, velocity;
        float p1;
    };
    // Each row moves one amount away from P1 = 0.4. ENV 1 at 0.5 with depth -0.5 adds 0.25 x 0.5
    // and gives 0.525; key -0.2 at note 90 adds -0.2 x 0.5 and gives 0.3. The rows for notes 120
    // and 0 would reach 1.4 and -0.6 and so show the clamp.
    const Case cases[] = {
        {"key at note 60 unchanged", &group.P1_KEY, 1.0f, 60, 127, 0.4f},
        {"key at note 120 adds 1", &group.P1_KEY, 1.0f, 120, 127, 1.0f},
        {"key at note 0 subtracts 1", &group.P1_KEY, 1.0f, 0, 127, 0.0f},
        {"key -0.2 at note 90", &group.P1_KEY, -0.2f, 90, 127, 0.3f},
        {"ENV 1 at 0.5, depth squared", &group.P1_ENV, -0.5f, 57, 127, 0.525f},
        {"ENV 2 at 1", &group.P1_ENV, 0.5f, 57, 127, 0.65f},
        {"LFO 1 at -1", &group.P1_LFO, -0.5f, 57, 127, 0.15f},
        {"LFO 2 at +1", &group.P1_LFO, 0.5f, 57, 127, 0.65f},
        {"velocity 127, signed square", &group.P1_VEL, -0.5f, 57, 127, 0.15f},
        {"velocity 64", &group.P1_VEL, 0.5f, 57, 64, 0.4f + 0.25f * 64.0f / 127.0f},
    };
    ModuleRig::set(group.P1, 0.4f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ModuleRig::set(*c.amount, c.value);
        rig.note.note = c.note;  // the pitch stays the voice's
        rig.note.velocity = c.velocity;
        // A new module for each row starts at phase 0, like rawSaw(), and carries no smoothed LFO
        // value over from the row before.
        Oscillator fresh;
        fresh.noteOn(nullptr, VoicingType::Poly, 57, c.note, c.velocity, 0, group);
        std::vector<float> out;
        const unsigned blocks = 80;  // lets the LFO smoothing settle
        for (unsigned block = 0; block < blocks; ++block) {
            rig.runSources(BLOCK);
            const float* s = fresh.process(BLOCK, SR, rig.clock, rig.note, AudioQuality::Normal, nullptr,
                                           rig.parameters, rig.env1, rig.env2, rig.lfo1, rig.lfo2, group);
            out.assign(s, s + BLOCK);
        }
        // The reference runs just as many blocks, so its last block has the same phase as the one
        // kept in out. Only that block is compared, as earlier ones may still hold an unsettled
        // p1.
        const std::vector<float> raw = rawSaw(rig.note.frequency, c.p1, 0.0f, blocks);
        for (unsigned i = 0; i < BLOCK; i += 7) {
            ASSERT_NEAR(out[i], 0.1f * raw[(blocks - 1) * BLOCK + i], 2e-5f) << i;
        }
        // Back to zero, so that the next row sees its own amount alone.
        ModuleRig::set(*c.amount, 0.0f);
    }
}

TEST_F(OscillatorModule, VelocityResponseOfTheLevel) {
    start();
    // The reference is taken at velocity 127, before LEVEL_VEL is touched.
    const float fixed = Drevik::Test::rms(render(40));
    struct Case {
        float response;
        int velocity;
        float ratio;
    };
    // With v = velocity / 127, the ratios follow 1 - r (1 - v) for a positive response r and 1 -
    // |r| v for a negative one. A response of 0.5 at velocity 0 leaves half the level; -1 at
    // velocity 127 leaves silence.
    const Case cases[] = {{-1.0f, 127, 0.0f}, {-1.0f, 1, 126.0f / 127.0f}, {1.0f, 64, 64.0f / 127.0f}, {0.5f, 0, 0.5f}};
    for (const Case& c : cases) {
        ModuleRig::set(group.LEVEL_VEL, c.response);
        rig.note.velocity = c.velocity;
        start();
        EXPECT_NEAR(Drevik::Test::rms(render(40)) / fixed, c.ratio, 0.002f) << c.response << " " << c.velocity;
    }
}

// The level envelope runs its attack-decay course whatever the key does.
TEST_F(OscillatorModule, LevelEnvelopeIgnoresTheKeyRelease) {
    ModuleRig::set(group.LEVEL_ENV_D, 0.5f);  // silent 1.3 x 1.265 s after the note-on
    for (unsigned version : {0u, 1u}) {
        SCOPED_TRACE(version);
        ModuleRig::set(rig.engineVersion, version);
        // Version 0 stretches the decay by 1.3, and 1.3 x 1.265 = 1.6445; version 1 takes the time
        // as it is.
        const double silentAt = version == 1 ? 1.265 : 1.6445;
        start();
        render(blocksOf(0.2));
        oscillator.noteOff(57, 0, 0);
        // Counts on from the blocks already played, and ends as the index of the first silent
        // block. The three-second limit ends the loop if the sound never stops.
        unsigned block = blocksOf(0.2);
        while (Drevik::Test::peak(render(1)) > 0.0f && block < blocksOf(3.0)) ++block;
        EXPECT_NEAR(block * BLOCK / double(SR), silentAt, 2.0 * BLOCK / SR);
    }
    // At its default the level holds after the release.
    ModuleRig::set(group.LEVEL_ENV_D, 1.0f);
    // The engine version is still 1 here, left by the last pass of the loop.
    start();
    const float held = Drevik::Test::rms(render(blocksOf(0.2)));
    oscillator.noteOff(57, 0, 0);
    render(blocksOf(2.0));
    EXPECT_NEAR(Drevik::Test::rms(render(blocksOf(0.2))) / held, 1.0f, 0.01f);
}

TEST_F(OscillatorModule, ATypeChangeMidNoteStartsAFreshImplementation) {
    start();
    render(2);
    EXPECT_EQ(oscillator.imple().noteState, 2);
    ModuleRig::set(group.TYPE, 27u);
    // The type is exchanged when the next block is rendered, so the checks need this block first.
    render(1);
    EXPECT_NE(oscillator.imple().type(), 0);
    EXPECT_EQ(oscillator.imple().noteState, 0);  // it never heard the note-on
    ModuleRig::set(group.TYPE, 0u);
    const std::vector<float> out = render(1);
    EXPECT_EQ(oscillator.imple().type(), 0);
    EXPECT_EQ(oscillator.imple().noteState, 0);
    // Fresh from phase 0, not where the first saw had got to.
    const std::vector<float> raw = rawSaw(rig.note.frequency, 0.5f, 0.0f, 1);
    EXPECT_NEAR(out[100], 0.1f * raw[100], 1e-6f);
}

// Note-on sets state 1, which the next block turns into 2 for a held note; note-off sets 3, which
// the next block turns into 0.
TEST_F(OscillatorModule, NoteStateShowsEventsForOneBlock) {
    render(1);
    start();
    EXPECT_EQ(oscillator.imple().noteState, 1);
    render(1);
    EXPECT_EQ(oscillator.imple().noteState, 2);
    oscillator.noteOff(57, 0, 0);
    EXPECT_EQ(oscillator.imple().noteState, 3);
    render(1);
    EXPECT_EQ(oscillator.imple().noteState, 0);
}

// The default type, as the default sound plays it, holds only the harmonics of its note: the
// tables it reads carry none above Nyquist. (At 44.1 kHz, where none of these notes divides the
// rate, so an alias would fall between the harmonics.)
TEST_F(OscillatorModule, DefaultTypeIsBandLimited) {
    constexpr float RATE = 44100.0f;
    for (double hz : {1000.0, 2000.0, 4000.0, 1046.502, 4186.009}) {
        SCOPED_TRACE(testing::Message() << hz << " Hz");
        // The inverse of the equal-tempered scale, with 440 Hz at note 69. It gives fractional
        // notes: 1000 Hz is about note 83.21.
        rig.note = ModuleRig::noteAt(float(69.0 + 12.0 * std::log2(hz / 440.0)), 100);
        start();
        const std::vector<float> out = renderLastSecondAt(RATE);
        // The pitch the tables are read at: the phase step in single precision.
        const double played = double(rig.note.frequency / RATE) * RATE;
        EXPECT_LT(Drevik::Test::splitHarmonics(out, RATE, played).residualDecibels(), -80.0);
    }
}

TEST_F(OscillatorModule, SecondOscillatorIsSilentAtItsDefaultLevel) {
    Oscillator second;
    second.noteOn(nullptr, VoicingType::Poly, 57, 57, 127, 0, rig.parameters.osc2);
    rig.runSources(BLOCK);
    const float* out = second.process(BLOCK, SR, rig.clock, rig.note, AudioQuality::Normal, nullptr, rig.parameters,
                                      rig.env1, rig.env2, rig.lfo1, rig.lfo2, rig.parameters.osc2);
    // The saw type is in place, so the silence comes from the level and not from a missing
    // implementation.
    EXPECT_EQ(second.imple().type(), 0);
    EXPECT_EQ(Drevik::Test::peak({out, BLOCK}), 0.0f);
}

}  // namespace
