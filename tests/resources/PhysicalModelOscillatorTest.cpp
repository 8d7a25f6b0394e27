#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <numbers>
#include <span>
#include <vector>

#include "dsp/WhiteNoise.hpp"
#include "synth/cendrova/Instrument.hpp"
#include "synth/cendrova/module/Oscillator.hpp"
#include "synth/cendrova/module/PhysicalModelOscillatorTypes.hpp"
#include "synth/cendrova/module/VoiceProcessor.hpp"
#include "tests/support/HarmonicAnalysis.hpp"
#include "tests/support/Render.hpp"
#include "tests/support/Sound.hpp"
#include "tests/support/TemporaryHome.hpp"
#include "tests/support/WaveFileWriter.hpp"
#include "tests/synth/ModuleRig.hpp"

namespace {

using namespace Drevik;
using namespace Drevik::Cendrova::Module;
using Drevik::Test::ModuleRig;
namespace Sound = Drevik::Test;

constexpr float SR = ModuleRig::SAMPLE_RATE;
constexpr unsigned BLOCK = 256;

// Hammer attacks at C3 for the struck string, in a folder of their own: a decaying noise burst
// for the first sample and a decaying pair of sines for the second, 40 ms each, played once.
void writeExciterSamples(const std::filesystem::path& folder, bool acoustic, bool electric) {
    std::filesystem::create_directories(folder);
    Sound::WaveFileLayout layout;
    std::vector<float> burst(1764), tine(1764);
    DSP::WhiteNoise noise;
    for (std::size_t i = 0; i < burst.size(); ++i) {
        const double fade = std::exp(-double(i) / 300.0);
        const double t = double(i) / layout.sampleRate;
        burst[i] = float(0.8 * fade * noise.next());
        tine[i] = float(fade * (0.5 * std::sin(2 * std::numbers::pi * 261.6 * t) +
                                0.3 * std::sin(2 * std::numbers::pi * 1046.5 * t)));
    }
    if (acoustic) Sound::writeWaveFile(folder / "strkstr-ap_c3.wav", layout, burst);
    if (electric) Sound::writeWaveFile(folder / "strkstr-ep_c3.wav", layout, tine);
}

// The exciter samples the build made.
const std::string BUILT_SAMPLES = (std::filesystem::path(DREVIK_BUILD_RESOURCES_DIR) / "Data" / "Sample").string();

// One oscillator module playing a physical model at full level, its level held.
struct PhysicalModel : ::testing::Test {
    ModuleRig rig;
    Cendrova::Parameters::Oscillator& group = rig.parameters.osc1;
    std::unique_ptr<Cendrova::Instrument> instrument =
        std::make_unique<Cendrova::Instrument>(nullptr, rig.parameters, BUILT_SAMPLES);
    std::unique_ptr<Oscillator> oscillator;

    void SetUp() override {
        ModuleRig::set(group.LEVEL, 1.0f);
        ModuleRig::set(group.LEVEL_ENV_D, 1.0f);
    }
    // A fresh module of the type, at p1 and p2, started on the key.
    void play(unsigned type, float p1, float p2, float key = 69.0f) {
        ModuleRig::set(group.TYPE, type);
        ModuleRig::set(group.P1, p1);
        ModuleRig::set(group.P2, p2);
        rig.note = ModuleRig::noteAt(key, 100);
        oscillator = std::make_unique<Oscillator>();
        noteOn(VoicingType::Poly);
    }
    void noteOn(VoicingType voicing) {
        oscillator->noteOn(instrument.get(), voicing, rig.note.note, rig.note.note, rig.note.velocity, 0, group);
    }
    std::vector<float> render(double seconds) {
        std::vector<float> out;
        for (unsigned block = 0; block < unsigned(seconds * SR / BLOCK); ++block) {
            const float* samples =
                oscillator->process(BLOCK, SR, rig.clock, rig.note, AudioQuality::Normal, instrument.get(),
                                    rig.parameters, rig.env1, rig.env2, rig.lfo1, rig.lfo2, group);
            out.insert(out.end(), samples, samples + BLOCK);
        }
        return out;
    }
};

// The strongest partial within a quarter of an octave of hz.
double partialNear(std::span<const float> signal, double hz, std::size_t segment) {
    return Sound::averagedPeakFrequency(signal, SR, segment, hz * 0.84, hz * 1.19);
}

// The amplitude of the sinusoid at hz, averaged over segments of the signal (steadier for
// noise that a resonance shapes).
double levelAt(std::span<const float> signal, double hz, std::size_t segment = 8192) {
    double sum = 0.0;
    std::size_t count = 0;
    for (std::size_t at = 0; at + segment <= signal.size(); at += segment, ++count)
        sum += Sound::amplitudeAt(signal.subspan(at, segment), SR, hz);
    return count > 0 ? sum / double(count) : 0.0;
}

double decibels(double ratio) { return Sound::toDecibels(ratio); }

TEST(PhysicalModelTypes, EachTypeValueBuildsItsClass) {
    for (int type : {18, 19, 20, 21, 22, 23, 27}) {
        const auto imple = Oscillator::createImple(type);
        ASSERT_NE(imple, nullptr) << type;
        EXPECT_EQ(imple->type(), type);
        EXPECT_FLOAT_EQ(imple->gain(), 0.1f);
    }
}

// A resonator whose exciter is a unit click at note-on, with a loop low pass of coefficient k.
struct ClickResonator : Resonator_Oscillator {
    DSP::LpfFeedbackFx loop;
    ClickResonator(float k, bool positive) : Resonator_Oscillator(&loop, 1.0f, positive) {
        loop.lowPass().setCoefficient(k);
    }
    int type() const override { return 100; }
    void excite(float* out, unsigned n, Cendrova::Instrument*, float, float, float, float) override {
        if (noteState == 1 && n > 0) out[0] = 1.0f;
        noteState = 2;
    }
};

// However dark the loop, the body's lowest resonance lies at the note (at half of it with
// negative feedback), not below it by the loop low pass's delay. (So dark a loop at high notes
// dies within a few periods, too soon for a pitch.)
TEST(ResonatorOscillator, TheBodyRingsAtItsPitchHoweverDarkItsLoop) {
    struct Case {
        float k, hz;
    };
    const Case cases[] = {{0.0f, 110.0f}, {0.5f, 110.0f},  {0.84f, 110.0f}, {0.0f, 440.0f},
                          {0.5f, 440.0f}, {0.84f, 440.0f}, {0.0f, 1046.5f}, {0.5f, 1046.5f}};
    for (bool positive : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << (positive ? "positive" : "negative") << ", k " << c.k << ", " << c.hz);
            ClickResonator resonator(c.k, positive);
            resonator.noteState = 1;
            const auto out = Sound::renderBlocks(
                65536, BLOCK, [&](float* o, unsigned n) { resonator.process(o, n, nullptr, SR, c.hz, 0.0f, 0.0f); });
            ASSERT_TRUE(Sound::allFinite(out));
            const double lowest = positive ? c.hz : c.hz / 2.0;
            EXPECT_NEAR(Sound::centsBetween(partialNear(out, lowest, 32768), lowest), 0.0, 1.0);
        }
    }
}

struct Pitch {
    const char* name;
    unsigned type;
    float p1, p2;
    double lowestPartial;  // times the note's frequency
    double seconds;        // of sound to measure: noise-driven resonances need more
    double cents;          // the measurement's reach: wider for broad resonances that noise drives
    float highestKey;      // so dark a string at higher notes dies within a few periods
};

// Plucked string, struck string, bowed string, blown pipe, bell and robot voice are pitched:
// the plucked string and the blown pipe an octave below the note. Each is measured through its
// own exciter, so a dark loop's broad resonance is found less exactly than a bright one's. The bell's FM partials are
// inharmonic unless its ratio is whole; its carrier and body sound at the note.
TEST_F(PhysicalModel, PitchedTypesSoundAtTheirPitch) {
    const Pitch cases[] = {
        {"plucked, dark", 18, 0.0f, 0.0f, 0.5, 0.75, 5.0, 69.0f},
        {"plucked, bright", 18, 1.0f, 0.0f, 0.5, 0.75, 2.0, 84.0f},
        {"struck, dark", 19, 0.0f, 0.0f, 1.0, 0.75, 5.0, 84.0f},
        {"struck, bright", 19, 1.0f, -1.0f, 1.0, 0.75, 2.0, 84.0f},
        {"bell", 22, 0.5f, -0.7f, 1.0, 0.75, 2.0, 84.0f},
        {"robot voice", 23, 0.5f, 1.0f, 1.0, 0.75, 2.0, 84.0f},
        // Noise-driven, measured at A4 only.
        {"bowed, darker", 20, 0.5f, 0.0f, 1.0, 3.0, 3.0, 69.0f},
        {"bowed, bright", 20, 1.0f, -1.0f, 1.0, 3.0, 2.0, 69.0f},
        {"blown, dark", 21, 0.0f, -1.0f, 0.5, 3.0, 5.0, 69.0f},
        {"blown, bright", 21, 1.0f, 1.0f, 0.5, 3.0, 3.0, 69.0f},
    };
    for (float key : {48.0f, 69.0f, 84.0f}) {
        for (const Pitch& c : cases) {
            if (key > c.highestKey || (c.seconds > 1.0 && key != 69.0f)) continue;
            SCOPED_TRACE(testing::Message() << c.name << " at key " << key);
            play(c.type, c.p1, c.p2, key);
            const auto out = render(c.seconds);
            ASSERT_TRUE(Sound::allFinite(out));
            const double expected = rig.note.frequency * c.lowestPartial;
            const double measured = partialNear(std::span(out).subspan(BLOCK), expected, 32768);
            EXPECT_NEAR(Sound::centsBetween(measured, expected), 0.0, c.cents);
        }
    }
}

TEST_F(PhysicalModel, PluckedStringRingsAnOctaveBelowItsTine) {
    // Dark, the string dies within a second; the tine then sounds on as a plain sine at the
    // note, at 0.4 of full level.
    play(18, 0.0f, 0.0f);
    std::vector<float> out = render(3.0);
    const auto early = std::span(out).first(24000), late = std::span(out).last(48000);
    EXPECT_GT(decibels(levelAt(early, 220.0) / levelAt(late, 220.0)), 40.0);
    EXPECT_NEAR(levelAt(late, 440.0), 0.1 * 0.4, 0.002);
    EXPECT_LT(Sound::splitHarmonics(late, SR, 440.0).residualDecibels(), -40.0);
    // Bright, the loop passes every partial and the string hardly decays.
    play(18, 1.0f, 0.0f);
    out = render(3.0);
    EXPECT_LT(decibels(levelAt(std::span(out).first(24000), 220.0) / levelAt(std::span(out).last(48000), 220.0)), 3.0);
}

TEST_F(PhysicalModel, BlownPipeSoundsOddPartialsAnOctaveDown) {
    play(21, 0.5f, 0.0f);
    const auto out = render(2.0);
    for (double odd : {220.0, 660.0})
        for (double even : {440.0, 880.0}) EXPECT_GT(decibels(levelAt(out, odd) / levelAt(out, even)), 30.0);
}

// The bell's body (odd partials of the note) falls silent within 2 s although the key is held;
// the FM layer's brightness fades over 3 s and leaves its carrier at the note at full level.
TEST_F(PhysicalModel, BellBodyDiesWithinTwoSecondsItsCarrierSoundsOn) {
    play(22, 0.5f, 0.0f);
    const auto out = render(4.0);
    const auto early = std::span(out).first(24000), late = std::span(out).subspan(96000, 24000);
    EXPECT_GT(levelAt(early, 1320.0), 1e-4);
    EXPECT_LT(levelAt(late, 1320.0), 1e-3 * levelAt(early, 1320.0));
    const auto last = std::span(out).last(36000);
    EXPECT_NEAR(levelAt(last, 440.0), 0.1, 0.002);
    EXPECT_LT(Sound::splitHarmonics(last, SR, 440.0).residualDecibels(), -40.0);
}

// The breath is noise: its Color sets a resonance, at the note for p2 > 0, on the odd
// multiples of half the note for p2 < 0, none at 0.
TEST_F(PhysicalModel, BreathColorSetsItsResonance) {
    auto contrast = [&](float color, double peak, double dip) {
        play(27, 0.5f, color);
        const auto out = render(2.0);
        return decibels(levelAt(out, peak) / levelAt(out, dip));
    };
    EXPECT_GT(contrast(1.0f, 440.0, 660.0) - contrast(0.0f, 440.0, 660.0), 15.0);
    EXPECT_GT(contrast(-1.0f, 220.0, 440.0) - contrast(0.0f, 220.0, 440.0), 15.0);
    EXPECT_GT(contrast(-1.0f, 660.0, 440.0) - contrast(0.0f, 660.0, 440.0), 15.0);
}

// The robot voice is a saw at the note: periodic whatever the vowel, which moves its
// resonances.
TEST_F(PhysicalModel, RobotVoiceIsASawShapedByTheVowel) {
    std::vector<double> second;
    for (float vowel : {0.0f, 1.0f}) {
        for (float mix : {-1.0f, 1.0f}) {
            play(23, vowel, mix);
            const auto out = render(0.5);
            const auto split = Sound::splitHarmonics(std::span(out).subspan(4096, 8192), SR, rig.note.frequency);
            EXPECT_LT(split.residualDecibels(), -40.0) << vowel << ", " << mix;
            if (mix > 0.0f) second.push_back(split.amplitudes[1] / split.amplitudes[0]);
        }
    }
    EXPECT_GT(std::fabs(decibels(second[0] / second[1])), 12.0);
}

// A sample that cannot be loaded plays silence, and so does the string it would excite.
TEST_F(PhysicalModel, StruckStringWithoutSamplesIsSilent) {
    const Sound::TemporaryHome home;
    const auto folder = home.path() / "electric only";
    writeExciterSamples(folder, false, true);
    for (const auto& directory : {home.path() / "none", folder}) {
        instrument = std::make_unique<Cendrova::Instrument>(nullptr, rig.parameters, directory.string());
        play(19, 0.5f, -1.0f);  // the first sample alone
        auto out = render(0.5);
        ASSERT_TRUE(Sound::allFinite(out));
        EXPECT_EQ(Sound::peak(out), 0.0f);
        play(19, 0.5f, 1.0f);  // the second alone
        out = render(0.5);
        if (directory == folder)
            EXPECT_GT(Sound::rms(out), 0.001f);
        else
            EXPECT_EQ(Sound::peak(out), 0.0f);
    }
}

// Every note-on, legato included, strikes again; a legato note on the plucked string only
// clicks, without a new noise burst.
TEST_F(PhysicalModel, LegatoNotesStrikeTheStruckStringAndClickThePluckedOne) {
    // Attacks that play once, so the string rings on alone after them.
    const Sound::TemporaryHome home;
    writeExciterSamples(home.path(), true, true);
    instrument = std::make_unique<Cendrova::Instrument>(nullptr, rig.parameters, home.path().string());
    play(19, 0.0f, -1.0f);
    render(1.0);
    const float ringing = Sound::largestStep(render(0.1));
    noteOn(VoicingType::Legato);
    EXPECT_GT(Sound::largestStep(render(0.02)), 10.0f * ringing);

    // A second note-on once the first, dark string has died, the string now bright enough to
    // ring on; at 480 Hz its period is a whole 200 samples.
    auto second = [&](bool again, VoicingType voicing) {
        play(18, 0.0f, 0.0f);
        rig.note.frequency = 480.0f;
        render(2.0);
        ModuleRig::set(group.P1, 1.0f);
        render(0.01);  // the string's length settles
        if (again) noteOn(voicing);
        return render(0.5);
    };
    const auto none = second(false, VoicingType::Legato), legato = second(true, VoicingType::Legato),
               poly = second(true, VoicingType::Poly);
    // Legato adds one pulse per period of the string and next to nothing else.
    double pulses = 0.0, all = 0.0;
    for (std::size_t i = 0; i < none.size(); ++i) {
        const double d = double(legato[i]) - double(none[i]);
        all += d * d;
        if (i % 200 == 0) pulses += d * d;
    }
    EXPECT_GT(pulses, 0.99 * all);
    EXPECT_GT(std::fabs(legato[200] - none[200]), 0.05f);
    // A new voice's note-on also bursts: far more in the highs than the tine's sine.
    EXPECT_GT(decibels(Sound::differenceRms(poly) / Sound::differenceRms(none)), 12.0);
}

// Changing the type while a note sounds builds the new model at once; nothing blows up, and
// frequencies no note has (none, or above Nyquist) stay finite and bounded.
TEST_F(PhysicalModel, TypeChangesAndOddFrequenciesStayFinite) {
    play(18, 0.5f, 0.3f);
    for (unsigned type : {19u, 20u, 21u, 22u, 23u, 27u, 18u, 0u, 20u}) {
        ModuleRig::set(group.TYPE, type);
        const auto out = render(0.1);
        ASSERT_TRUE(Sound::allFinite(out)) << type;
        EXPECT_LT(Sound::peak(out), 1.0f) << type;
    }
    for (unsigned type : {18u, 19u, 20u, 21u, 22u, 23u, 27u}) {
        for (float hz : {0.0f, 2.0f, 30000.0f}) {
            play(type, 1.0f, 1.0f);
            rig.note.frequency = hz;
            const auto out = render(1.0);
            ASSERT_TRUE(Sound::allFinite(out)) << type << " at " << hz;
            EXPECT_LT(Sound::peak(out), 10.0f) << type << " at " << hz;
        }
    }
}

TEST_F(PhysicalModel, EveryTypeSoundsThroughAVoice) {
    for (unsigned type : {18u, 19u, 20u, 21u, 22u, 23u, 27u}) {
        SCOPED_TRACE(type);
        ModuleRig::set(group.TYPE, type);
        VoiceProcessor voice;
        voice.noteOn(instrument.get(), VoicingType::Poly, 57, 57, 100, 0, rig.parameters);
        rig.note = ModuleRig::noteAt(57.0f, 100);
        std::vector<float> left(BLOCK), right(BLOCK), all;
        for (int block = 0; block < 40; ++block) {
            voice.process(left.data(), right.data(), BLOCK, SR, rig.clock, rig.note, AudioQuality::Normal,
                          instrument.get(), rig.parameters);
            all.insert(all.end(), left.begin(), left.end());
        }
        EXPECT_EQ(voice.oscillator1().imple().type(), int(type));
        ASSERT_TRUE(Sound::allFinite(all));
        EXPECT_GT(Sound::rms(all), 1e-3f);
        EXPECT_LT(Sound::peak(all), 1.0f);
    }
}

}  // namespace
