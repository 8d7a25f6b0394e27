#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "dsp/osc/AliasFreeOsc.hpp"
#include "synth/cendrova/module/Oscillator.hpp"
#include "synth/cendrova/module/OscillatorTypes.hpp"
#include "tests/support/Sound.hpp"
#include "tests/synth/ModuleRig.hpp"
#include "tests/synth/VoiceRig.hpp"

namespace {

using namespace Drevik;
using namespace Drevik::Cendrova::Module;
using Drevik::Test::ModuleRig;

constexpr float SR = ModuleRig::SAMPLE_RATE;
constexpr unsigned BLOCK = 256;
constexpr float NOTE_HZ = 220.0f;

// Renders blocks of a type at fixed settings.
std::vector<float> render(Oscillator::Imple& type, float frequency, float p1, float p2, unsigned blocks,
                          unsigned n = BLOCK) {
    std::vector<float> out(std::size_t(blocks) * n);
    for (unsigned block = 0; block < blocks; ++block)
        type.process(out.data() + std::size_t(block) * n, n, nullptr, SR, frequency, p1, p2);
    return out;
}

std::unique_ptr<Oscillator::Imple> build(int type) {
    std::unique_ptr<Oscillator::Imple> imple = Oscillator::createImple(type);
    EXPECT_NE(imple, nullptr) << type;
    return imple;
}

// A sound periodic at fundamentalHz: nearly all its power on the harmonics, and its strongest
// partial within a few cents of one of them.
void expectPitched(const std::vector<float>& out, double fundamentalHz) {
    EXPECT_GT(Drevik::Test::harmonicPowerFraction(out, SR, fundamentalHz), 0.93);
    const double strongest = Drevik::Test::peakFrequency(out, SR, 0.6 * fundamentalHz);
    const double harmonic = std::max(1.0, std::round(strongest / fundamentalHz)) * fundamentalHz;
    EXPECT_NEAR(Drevik::Test::centsBetween(strongest, harmonic), 0.0, 3.0) << strongest;
}

// Power of the strongest line between lo and hi over the median bin there: how far a partial
// stands out of the noise around it.
double lineProminence(const std::vector<float>& out, double lo, double hi) {
    const auto spectrum = Drevik::Test::magnitudeSpectrum(out);
    const double binHz = SR / double((spectrum.size() - 1) * 2);
    std::vector<double> band(spectrum.begin() + std::ptrdiff_t(lo / binHz),
                             spectrum.begin() + std::ptrdiff_t(hi / binHz));
    const double strongest = *std::max_element(band.begin(), band.end());
    std::nth_element(band.begin(), band.begin() + std::ptrdiff_t(band.size() / 2), band.end());
    return strongest / band[band.size() / 2];
}

// Amplitude of a line from the power of its window's main lobe, whatever its place between bins.
double lineLevel(const std::vector<double>& spectrum, double hz) {
    const double binHz = SR / double((spectrum.size() - 1) * 2);
    const long centre = std::lround(hz / binHz);
    double power = 0.0;
    for (long k = centre - 3; k <= centre + 3; ++k) power += spectrum[std::size_t(k)] * spectrum[std::size_t(k)];
    return std::sqrt(power);
}

// Every oscillator type through a voice (the first oscillator into the open low pass), at
// 220 Hz: finite and audible, and where the type is pitched, periodic at the pitch it
// promises. pitch is a multiple of the note, 0 for the inharmonic and unpitched settings
// (tested on their own below); line marks a sine partial over noise.
struct VoiceCase {
    const char* name;
    unsigned type;
    float p1, p2;
    double pitch;
    bool line = false;
};

const VoiceCase VOICE_CASES[] = {
    {"saw", 0, 0.5f, 0.0f, 1.0},
    {"saw_octave_up_at_p1_1", 0, 1.0f, 0.0f, 2.0},
    {"pulse", 1, 0.5f, 0.0f, 1.0},
    {"pulse_sub_one_octave", 1, 0.5f, 1.0f, 0.5},
    {"pulse_sub_two_octaves", 1, 0.5f, -1.0f, 0.25},
    {"triangle", 2, 0.5f, 0.0f, 1.0},
    {"three_saws_unison", 3, 0.0f, 0.0f, 1.0},
    {"three_saws_detuned", 3, 0.7f, 0.3f, 0.0},
    {"three_squares_unison", 4, 0.0f, 0.0f, 1.0},
    {"fm_saw_unison", 5, 0.0f, 0.0f, 1.0},
    {"fm_saw_eighth_harmonic", 5, 1.0f, 0.0f, 1.0},
    {"fm_saw_between", 5, 0.5f, 0.0f, 0.0},
    {"pitched_noise_plain", 6, 0.0f, 0.0f, 0.0},
    {"pitched_noise_with_the_note", 6, 0.0f, -1.0f, 1.0, true},
    {"fm_4_1_sine", 7, 0.0f, 0.0f, 1.0},
    {"fm_4_1", 7, 0.5f, 0.0f, 0.25},
    {"fm_3_1", 8, 0.5f, 0.0f, 1.0 / 3.0},
    {"fm_2_1", 9, 0.5f, 0.0f, 0.5},
    {"fm_1_1", 10, 0.5f, 0.0f, 1.0},
    {"fm_1_2", 11, 0.5f, 0.0f, 1.0},
    {"fm_1_3", 12, 0.5f, 0.0f, 1.0},
    {"fm_1_4", 13, 0.5f, 0.0f, 1.0},
    {"fm_1_5", 14, 0.5f, 0.0f, 1.0},
    {"fm_1_6", 15, 0.5f, 0.0f, 1.0},
    {"fm_1_7", 16, 0.5f, 0.0f, 1.0},
    {"fm_1_8", 17, 0.5f, 0.0f, 1.0},
    {"fm_1_8_sine", 17, 0.0f, 0.0f, 1.0},
    {"fm_1_1_bent", 10, 0.5f, 0.3f, 0.0},
    {"sync_saw_low", 24, 0.0f, 0.0f, 1.0},
    {"sync_saw", 24, 0.5f, 0.0f, 1.0},
    {"sync_saw_high", 24, 1.0f, 0.0f, 1.0},
    {"am", 25, 0.5f, 0.0f, 0.0},
    {"am_saw_carrier", 25, 0.2f, -1.0f, 0.0},
    {"unstable_steady", 26, 0.3f, 0.0f, 1.0},
    {"unstable_wandering", 26, 0.8f, 1.0f, 0.0},
};

struct OscillatorTypeInAVoice : ::testing::TestWithParam<VoiceCase>, Drevik::Test::VoiceRig {};

TEST_P(OscillatorTypeInAVoice, SoundsFiniteAndAtItsPitch) {
    const VoiceCase& c = GetParam();
    ModuleRig::set(p.osc1.TYPE, c.type);
    ModuleRig::set(p.osc1.P1, c.p1);
    ModuleRig::set(p.osc1.P2, c.p2);
    noteOn();
    EXPECT_EQ(voice.oscillator1().imple().type(), int(c.type));
    render(8);
    const std::vector<float> out = render(64);
    ASSERT_TRUE(Drevik::Test::allFinite(out));
    EXPECT_GT(Drevik::Test::rms(out), 0.001f);
    EXPECT_LT(Drevik::Test::peak(out), 1.0f);
    if (c.line) {
        const double strongest = Drevik::Test::peakFrequency(out, SR, 50.0);
        EXPECT_NEAR(Drevik::Test::centsBetween(strongest, c.pitch * NOTE_HZ), 0.0, 3.0);
    } else if (c.pitch > 0.0) {
        expectPitched(out, c.pitch * NOTE_HZ);
    }
}

INSTANTIATE_TEST_SUITE_P(AllBasicAndFm, OscillatorTypeInAVoice, ::testing::ValuesIn(VOICE_CASES),
                         [](const ::testing::TestParamInfo<VoiceCase>& info) { return std::string(info.param.name); });

// The factory builds each row's class, which answers its row's value.
TEST(OscillatorTypeTable, EachValueBuildsTheTypeThatAnswersIt) {
    for (int type : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 24, 25, 26}) {
        const auto imple = build(type);
        ASSERT_NE(imple, nullptr);
        EXPECT_EQ(imple->type(), type);
        EXPECT_FLOAT_EQ(imple->gain(), 0.1f);
    }
    EXPECT_EQ(Oscillator::createImple(28), nullptr);
    EXPECT_EQ(Oscillator::createImple(-1), nullptr);

    // What the module builds for any other value.
    Null_Oscillator null;
    std::vector<float> out(64, 1.0f);
    null.process(out.data(), 64, nullptr, SR, NOTE_HZ, 0.7f, -0.3f);
    EXPECT_EQ(out, std::vector<float>(64, 0.0f));
    EXPECT_EQ(null.type(), -1);
}

// A type switch mid-note builds the new type on the render thread: stepping through every
// value, one block each and back and forth, stays finite and bounded.
TEST(OscillatorTypeTable, SwitchingEveryBlockStaysFiniteAndBounded) {
    Drevik::Test::VoiceRig v;
    v.voice.reserve(1024);
    v.noteOn();
    v.render(4);
    float loudest = 0.0f;
    for (unsigned round = 0; round < 2; ++round) {
        for (unsigned type = 0; type <= 27; ++type) {
            ModuleRig::set(v.p.osc1.TYPE, round == 0 ? type : 27 - type);
            const std::vector<float> out = v.render(1, 1024);
            ASSERT_TRUE(Drevik::Test::allFinite(out)) << type;
            loudest = std::max(loudest, Drevik::Test::peak(out));
        }
    }
    EXPECT_GT(loudest, 0.01f);
    EXPECT_LT(loudest, 1.0f);
}

// The shaping types' shapes: the pulse narrows (less fundamental, more highs), the triangle's
// phase modulation brightens it.
TEST(ShapingTypes, P1ShapesTheWave) {
    const auto brightness = [](int type, float p1) {
        auto imple = build(type);
        const std::vector<float> out = render(*imple, NOTE_HZ, p1, 0.0f, 32);
        return Drevik::Test::differenceRms(out) / Drevik::Test::rms(out);
    };
    EXPECT_GT(brightness(1, 0.9f), 2.0f * brightness(1, 0.0f));
    EXPECT_GT(brightness(2, 1.0f), 2.0f * brightness(2, 0.0f));
    EXPECT_NEAR(brightness(2, -0.5f), brightness(2, 0.5f), 1e-3f);  // |p1| is the depth
}

// Detune: the first block has all three voices at the note (none stored yet); later blocks put
// the outer voices 0.5 (0.001 + 0.999 p1) semitone above and below.
TEST(DetunedTypes, TheSpreadArrivesOneBlockLate) {
    for (int type : {3, 4}) {
        SCOPED_TRACE(type);
        auto imple = build(type);
        const std::vector<float> first = render(*imple, NOTE_HZ, 1.0f, 0.0f, 1);
        std::vector<float> single(BLOCK);
        if (type == 3) {
            DSP::OSC::SawOsc saw;
            saw.setFrequency(NOTE_HZ);
            saw.process(single.data(), BLOCK, SR);
        } else {
            DSP::OSC::SquareOsc square;
            square.setFrequency(NOTE_HZ);
            square.process(single.data(), BLOCK, SR);
        }
        for (unsigned i = 0; i < BLOCK; i += 5) ASSERT_NEAR(first[i], 1.5f * single[i], 1e-5f) << i;

        const std::vector<float> later = render(*imple, NOTE_HZ, 1.0f, 0.0f, 256);
        const double up = NOTE_HZ * std::exp2(0.5 / 12.0), down = NOTE_HZ * std::exp2(-0.5 / 12.0);
        EXPECT_NEAR(Drevik::Test::centsBetween(Drevik::Test::peakFrequency(later, SR, 0.5 * (NOTE_HZ + up), 240.0), up),
                    0.0, 3.0);
        EXPECT_NEAR(
            Drevik::Test::centsBetween(Drevik::Test::peakFrequency(later, SR, 200.0, 0.5 * (NOTE_HZ + down)), down),
            0.0, 3.0);
    }
}

// Hard sync: the heard pitch stays the note's while the slave, at 2^(4 p1) times the note, sets
// the strongest partial.
TEST(SyncSawType, TheSlaveSetsTheStrongestPartial) {
    for (float p1 : {0.5f, 0.75f, 1.0f}) {
        SCOPED_TRACE(p1);
        auto imple = build(24);
        const std::vector<float> out = render(*imple, NOTE_HZ, p1, 0.0f, 64);
        expectPitched(out, NOTE_HZ);
        EXPECT_NEAR(Drevik::Test::centsBetween(Drevik::Test::peakFrequency(out, SR, 1.5 * NOTE_HZ),
                                               NOTE_HZ * std::exp2(4.0f * p1)),
                    0.0, 3.0);
    }
}

// FM saw: the sine modulator at 1 + 7 p1^2 times the note; at the whole ratios (p1 = 0 and 1,
// in the voice cases) the sound is periodic at the note, between them inharmonic.
TEST(FmSawType, BetweenWholeRatiosTheSoundIsInharmonic) {
    auto between = build(5);
    const std::vector<float> inharmonic = render(*between, NOTE_HZ, 0.5f, 0.0f, 64);  // ratio 2.75
    EXPECT_LT(Drevik::Test::harmonicPowerFraction(inharmonic, SR, NOTE_HZ), 0.9);
    EXPECT_GT(Drevik::Test::harmonicPowerFraction(inharmonic, SR, 0.25 * NOTE_HZ), 0.97);
}

// Ring modulation at p1 = 0.5: the triangle (odd harmonics) times a sine 2 Hz below the note
// gives lines 2 Hz below the even harmonics and none near the odd ones; the saw carrier
// (p2 = -1) brings lines next to the odd harmonics too.
TEST(AmType, RingModulatesTheCarrierBySineTwoHertzBelowTheRatio) {
    const auto linesNear = [](float p2) {
        auto imple = build(25);
        const std::vector<float> out = render(*imple, NOTE_HZ, 0.5f, p2, 256);
        const auto spectrum = Drevik::Test::magnitudeSpectrum(out);
        const std::size_t size = (spectrum.size() - 1) * 2;
        struct Lines {
            double even, odd, evenAt;
        };
        return Lines{Drevik::Test::magnitudeAt(spectrum, 2.0 * NOTE_HZ, SR, size, 4),
                     Drevik::Test::magnitudeAt(spectrum, 3.0 * NOTE_HZ, SR, size, 4),
                     Drevik::Test::peakFrequency(out, SR, 1.5 * NOTE_HZ, 2.5 * NOTE_HZ)};
    };
    for (float p2 : {0.0f, 1.0f}) {
        const auto lines = linesNear(p2);
        EXPECT_NEAR(lines.evenAt, 2.0 * NOTE_HZ - 2.0, 0.2) << p2;
        EXPECT_LT(Drevik::Test::toDecibels(lines.odd / lines.even), -40.0) << p2;
    }
    const auto saw = linesNear(-1.0f);
    EXPECT_GT(Drevik::Test::toDecibels(saw.odd / saw.even), -12.0);
}

// At p1 = 0 the modulator runs at f / 16 - 2 Hz, below zero for notes under 32 Hz: the sine
// then runs backwards, so the product starts against the carrier's sign.
TEST(AmType, ANegativeModulatorFrequencyRunsTheSineBackwards) {
    const float low = 24.0f;  // modulator at -0.5 Hz
    auto imple = build(25);
    const std::vector<float> out = render(*imple, low, 0.0f, 0.0f, 94);  // half a second
    ASSERT_TRUE(Drevik::Test::allFinite(out));
    DSP::OSC::TriangleOsc triangle;
    triangle.setFrequency(low);
    std::vector<float> carrier(out.size());
    triangle.process(carrier.data(), unsigned(carrier.size()), SR);
    double correlation = 0.0, energy = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        correlation += double(out[i]) * carrier[i];
        energy += double(carrier[i]) * carrier[i];
    }
    // -sin(pi t) averages -2/pi over its first second; half a second at gain 1.5 gives about -0.95.
    EXPECT_NEAR(correlation / energy, -1.5 * 2.0 / 3.14159265, 0.1);
}

// Block-by-block pitch of the unstable type (a triangle at p1 = 0.5): exact at p2 = 0; within the
// promised reach and moving for p2 = -1 (0.1 note + 0.5 jitter + 0.2 drift semitones).
TEST(UnstableType, PitchWandersWithinItsReach) {
    const auto blockPitches = [](float p2) {
        auto imple = build(26);
        imple->noteOn(nullptr, VoicingType::Poly, 57, 57, 100, 0);
        std::vector<double> cents;
        for (unsigned block = 0; block < 120; ++block) {
            const std::vector<float> out = render(*imple, NOTE_HZ, 0.5f, p2, 1, 2048);
            if (block > 0)
                cents.push_back(Drevik::Test::centsBetween(Drevik::Test::zeroCrossingFrequency(out, SR), NOTE_HZ));
        }
        return cents;
    };
    for (double c : blockPitches(0.0f)) ASSERT_NEAR(c, 0.0, 2.0);
    const std::vector<double> wandering = blockPitches(-1.0f);
    const auto [lowest, highest] = std::minmax_element(wandering.begin(), wandering.end());
    EXPECT_GT(*lowest, -80.0 - 5.0);
    EXPECT_LT(*highest, 80.0 + 5.0);
    EXPECT_GT(*highest - *lowest, 20.0);
}

// Positive p2 saturates: the triangle at gain 1.5 (peak about 1.37) is held under 1 from
// p2 = 0.71 up; negative p2 leaves the level alone.
TEST(UnstableType, PositiveP2Saturates) {
    auto imple = build(26);
    EXPECT_NEAR(Drevik::Test::peak(render(*imple, NOTE_HZ, 0.5f, -0.8f, 32)), 1.374f, 0.02f);
    render(*imple, NOTE_HZ, 0.5f, 0.8f, 4);
    EXPECT_LE(Drevik::Test::peak(render(*imple, NOTE_HZ, 0.5f, 0.8f, 32)), 1.0f);
}

// Pitched noise: noise low-passed at four times the note, with its partials at twice the note
// (p1^2), at the note (p2 < 0) or 2^(19/12) times it (p2 >= 0), at p2^2.
TEST(PitchedNoiseType, PartialsStandOutOfTheLowPassedNoise) {
    auto imple = build(6);
    const std::vector<float> plain = render(*imple, NOTE_HZ, 0.0f, 0.0f, 512);
    const auto power = Drevik::Test::averagedPowerSpectrum(plain, 2048);
    const auto level = [&](double hz) {
        return Drevik::Test::toDecibels(std::sqrt(Drevik::Test::meanPowerBetween(power, hz / 1.12, hz * 1.12, SR)));
    };
    EXPECT_NEAR(level(4.0 * NOTE_HZ) - level(NOTE_HZ), -3.0, 1.5);  // the corner
    EXPECT_LT(level(16.0 * NOTE_HZ) - level(NOTE_HZ), -20.0);
    const std::vector<float> stretch(plain.begin(), plain.begin() + 32768);
    EXPECT_LT(lineProminence(stretch, 1.5 * NOTE_HZ, 2.5 * NOTE_HZ), 10.0);

    struct Case {
        float p1, p2;
        double partial;
    };
    for (const Case& c : {Case{0.5f, 0.0f, 2.0}, Case{0.0f, -0.5f, 1.0}, Case{0.0f, 0.5f, 2.9966142}}) {
        SCOPED_TRACE(c.partial);
        const std::vector<float> out = render(*imple, NOTE_HZ, c.p1, c.p2, 128);
        const double lo = 0.8 * c.partial * NOTE_HZ, hi = 1.2 * c.partial * NOTE_HZ;
        EXPECT_GT(lineProminence(out, lo, hi), 10.0);
        EXPECT_NEAR(Drevik::Test::centsBetween(Drevik::Test::peakFrequency(out, SR, lo, hi), c.partial * NOTE_HZ), 0.0,
                    3.0);
    }
}

// FM: sidebands at the carrier plus the modulator ratio (the pair's, bent by p2) and a depth of
// 10 (p1 x level scale)^2 cycles, seen in the first sideband over the carrier as J1 / J0.
TEST(FmTypes, RatioAndDepthLaws) {
    struct Case {
        int type;
        float p1, p2;
        double ratio, scale;
    };
    const Case cases[] = {
        {7, 0.15f, 0.0f, 0.25, 1.0},   {7, 0.15f, 1.0f, 0.25 + 0.083333343, 1.0},
        {7, 0.15f, -1.0f, 0.125, 1.0}, {8, 0.15f, 0.0f, 1.0 / 3.0, 1.0},
        {8, 0.15f, -1.0f, 0.25, 1.0},  {9, 0.15f, -1.0f, 0.5 - 0.16666666, 0.9},
        {10, 0.15f, -1.0f, 0.5, 0.8},  {10, 0.15f, 0.5f, 1.5, 0.8},
        {12, 0.2f, 0.0f, 3.0, 0.6},    {12, 0.2f, -0.5f, 2.5, 0.6},
        {14, 0.25f, 0.0f, 5.0, 0.4},   {17, 0.3f, 0.0f, 8.0, 0.3},
        {17, 0.3f, 1.0f, 9.0, 0.3},    {15, 0.3f, -1.0f, 5.0, 0.3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + " p2 " + std::to_string(c.p2));
        auto imple = build(c.type);
        const std::vector<float> out = render(*imple, NOTE_HZ, c.p1, c.p2, 64);
        const double sideband = (1.0 + c.ratio) * NOTE_HZ;
        const double window = 0.4 * std::min(c.ratio, 1.0) * NOTE_HZ;
        EXPECT_NEAR(Drevik::Test::peakFrequency(out, SR, sideband - window, sideband + window), sideband, 0.5);

        const auto spectrum = Drevik::Test::magnitudeSpectrum(out);
        const double level = c.p1 * c.scale;
        const double beta = 2.0 * 3.14159265358979 * 10.0 * level * level;
        EXPECT_NEAR(lineLevel(spectrum, sideband) / lineLevel(spectrum, NOTE_HZ),
                    std::cyl_bessel_j(1.0, beta) / std::cyl_bessel_j(0.0, beta), 0.03);
    }
}

// p1 is clamped to 0..1 before scaling: below 0 the carrier plays alone, above 1 as at 1.
TEST(FmTypes, DepthIsClampedToItsRange) {
    auto atOne = build(10), above = build(10), below = build(10), sine = build(10);
    EXPECT_EQ(render(*above, NOTE_HZ, 3.0f, 0.2f, 8), render(*atOne, NOTE_HZ, 1.0f, 0.2f, 8));
    EXPECT_EQ(render(*below, NOTE_HZ, -2.0f, 0.2f, 8), render(*sine, NOTE_HZ, 0.0f, 0.2f, 8));
    const std::vector<float> carrierAlone = render(*build(10), NOTE_HZ, -2.0f, 0.2f, 64);
    EXPECT_GT(Drevik::Test::harmonicPowerFraction(carrierAlone, SR, NOTE_HZ, 3), 0.999);
    EXPECT_LT(Drevik::Test::toDecibels(
                  Drevik::Test::magnitudeAt(Drevik::Test::magnitudeSpectrum(carrierAlone), 2.0 * NOTE_HZ, SR, 16384)),
              -60.0);
}

// The type value comes from the pair's integer parts; a pair outside the eleven neither bends
// nor scales.
TEST(FmTypes, TypeValueFromThePair) {
    struct Case {
        float carrier, modulator;
        int type;
    };
    const Case cases[] = {{4, 1, 7}, {3, 1, 8}, {2, 1, 9},  {1, 1, 10}, {1, 8, 17}, {1, 5.5f, 14},
                          {2, 3, 9}, {4, 7, 7}, {1, 9, -1}, {1, 0, -1}, {5, 1, -1}, {0.5f, 1, -1}};
    for (const Case& c : cases) {
        FM_Oscillator fm(c.carrier, c.modulator);
        EXPECT_EQ(fm.type(), c.type) << c.carrier << ":" << c.modulator;
    }
    FM_Oscillator outside(2.0f, 3.0f);
    EXPECT_EQ(outside.ratioOffset(1.0f), 0.0f);
    EXPECT_EQ(outside.levelScale(), 1.0f);
}

// A block the module clears only moves the type on: the blocks heard after it are exactly those
// that follow a rendered one, through changes of pitch, shape, sub-oscillator and block length.
// (The noise types draw from the shared noise and are left out: they render either way.)
TEST(OscillatorTypeTable, AdvancingLeavesTheTypeWhereRenderingWould) {
    struct Step {
        float hz, p1, p2;
        unsigned n;
        bool heard;
    };
    const Step steps[] = {{220, 0.3f, 0, 256, true},      {220, 0.3f, 0, 256, false},   {230, 0.6f, 0.5f, 77, false},
                          {230, 0.6f, 0.5f, 256, true},   {500, 0, -0.4f, 1, false},    {500, 0, -0.4f, 300, true},
                          {180, 0.9f, 0, 256, false},     {180, 0.9f, 0, 64, false},    {180, 0.9f, 0, 256, true},
                          {1000, 0.2f, 0.7f, 512, false}, {1000, 0.2f, 0.7f, 256, true}};
    for (int type : {0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 24, 25}) {
        SCOPED_TRACE(type);
        auto advanced = build(type), rendered = build(type);
        for (Oscillator::Imple* imple : {advanced.get(), rendered.get()}) {
            imple->reserve(512);
            imple->noteOn(nullptr, VoicingType::Poly, 57, 57, 100, 0);
        }
        std::vector<float> a(512), b(512);
        for (const Step& s : steps) {
            if (s.heard) {
                advanced->process(a.data(), s.n, nullptr, SR, s.hz, s.p1, s.p2);
            } else {
                advanced->advance(a.data(), s.n, nullptr, SR, s.hz, s.p1, s.p2);
            }
            rendered->process(b.data(), s.n, nullptr, SR, s.hz, s.p1, s.p2);
            if (s.heard) ASSERT_TRUE(std::equal(a.begin(), a.begin() + s.n, b.begin())) << s.hz;
        }
    }
}

// restart returns a type to its start: the same settings then render what a fresh object
// renders. (The super and FM-saw oscillators keep their stored spread and depth ramp, the sync
// master and the oversamplers' filters run on, the pitched noise's partials keep their phases,
// and the noises draw on.)
TEST(OscillatorTypeTable, RestartReturnsToTheStart) {
    for (int type : {0, 1, 2, 7, 10, 17, 25}) {
        SCOPED_TRACE(type);
        auto used = build(type), fresh = build(type);
        render(*used, 311.0f, 0.6f, -0.5f, 7);
        used->restart();
        EXPECT_EQ(render(*used, NOTE_HZ, 0.6f, -0.5f, 2), render(*fresh, NOTE_HZ, 0.6f, -0.5f, 2));
    }
}

}  // namespace
