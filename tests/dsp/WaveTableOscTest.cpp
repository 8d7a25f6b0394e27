/*
 * Checks the band-limited tables against a directly computed sum, then the oscillators that read
 * them: choice of table, pitch, phase, hard sync, phase modulation and skipping ahead. Many tests
 * run two oscillators side by side, one with the feature under test and one plain or set up to
 * give the same result, and compare their samples. Comparisons are exact where both sides must do
 * the same float arithmetic, and have a tolerance where the reference is a sine computed in
 * double. Phases are in cycles, so 0.25 is a quarter of a period and 256 entries of a table.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "dsp/osc/AliasFreeOsc.hpp"
#include "dsp/osc/WaveTables.hpp"
#include "dsp/WhiteNoise.hpp"
#include "engine/MidiNote.hpp"
#include "tests/support/HarmonicAnalysis.hpp"
#include "tests/support/Render.hpp"
#include "tests/support/Sound.hpp"

namespace {

using namespace Drevik::DSP::OSC;
using Drevik::Test::render;

constexpr float CD_RATE = 44100.0f;

// One oscillator of each band-limited kind behind the common interface.
struct AnyOsc {
    SineOsc sine;
    SawOsc saw;
    SquareOsc square;
    TriangleOsc triangle;

    // The reference points into this object, so the AnyOsc must outlive its use.
    WaveTableOsc& of(WaveTableKind kind) {
        switch (kind) {
            case WaveTableKind::sine:
                return sine;
            case WaveTableKind::saw:
                return saw;
            case WaveTableKind::square:
                return square;
            case WaveTableKind::triangle:
                return triangle;
        }
        return sine;
    }
};

constexpr std::array KINDS{WaveTableKind::sine, WaveTableKind::saw, WaveTableKind::square, WaveTableKind::triangle};

// The tables of a kind lie back to back, so table 2 starts 2048 floats after the first.
const float* table(WaveTableKind kind, unsigned index) {
    return sharedWaveTables(kind) + std::size_t(index) * WAVE_TABLE_LENGTH;
}

// The table as its definition states it: double terms rounded to float, summed in float.
std::vector<float> referenceTable(WaveTableKind kind, unsigned index) {
    std::vector<float> values(WAVE_TABLE_LENGTH);
    for (unsigned i = 0; i < WAVE_TABLE_LENGTH; ++i) {
        const double x = 2.0 * std::numbers::pi * double(i) / 1024.0;
        float s = 0.0f;
        if (kind == WaveTableKind::saw) {
            // Table n sums the harmonics 1 to n + 1, so table 49 holds 50 of them. The last table
            // breaks the rule and goes up to 513.
            const int last = index == 255 ? 513 : int(index) + 1;
            for (int h = 1; h <= last; ++h) s += float(std::sin(h * x) / h);
            // The full sum tends to pi / 2 just after phase 0, so doubling it, dividing by pi and
            // taking 0.8 gives a peak near 0.8.
            values[i] = ((s + s) / 3.1415927f) * 0.8f;
        } else if (kind == WaveTableKind::square) {
            const int last = index == 127 ? 257 : int(index) + 1;
            // The factor is 1 / h for odd h and 0 for even h. Here the index counts even harmonics
            // as well, so tables 0 and 1 both hold the fundamental alone.
            for (int h = 1; h <= last; ++h) s += float(std::sin(h * x) * (1 - std::pow(-1.0, h)) / (2.0 * h));
            values[i] = s;
        } else if (kind == WaveTableKind::triangle) {
            const int count = index == 127 ? 257 : int(index) + 1;
            // Here the index counts odd harmonics only: table 126 has 127 terms and ends at
            // harmonic 253, and the last table has 257 terms and ends at harmonic 513.
            for (int j = 0; j < count; ++j) {
                const double h = 2.0 * j + 1.0;
                s += float(std::cos(h * (x + std::numbers::pi / 2.0)) / (h * h));
            }
            // At a quarter cycle every cosine is -1, so the sum tends to -pi * pi / 8, about
            // -1.234. Times -7 / 9.424778 this gives the peak of 0.916 that ShapesAndLevels
            // expects.
            values[i] = (s * -7.0f) / 9.424778f;
        } else {
            values[i] = float(std::sin(x));
        }
    }
    return values;
}

TEST(WaveTables, EveryTableHoldsExactlyTheDefinedSum) {
    struct Case {
        WaveTableKind kind;
        unsigned index;
    };
    for (Case c :
         {Case{WaveTableKind::sine, 0}, Case{WaveTableKind::saw, 0}, Case{WaveTableKind::saw, 49},
          Case{WaveTableKind::saw, 254}, Case{WaveTableKind::saw, 255}, Case{WaveTableKind::square, 0},
          Case{WaveTableKind::square, 1}, Case{WaveTableKind::square, 126}, Case{WaveTableKind::square, 127},
          Case{WaveTableKind::triangle, 0}, Case{WaveTableKind::triangle, 126}, Case{WaveTableKind::triangle, 127}}) {
        const auto expected = referenceTable(c.kind, c.index);
        const float* actual = table(c.kind, c.index);
        int mismatches = 0;
        // Counting the differences gives one message for each wrong table instead of up to 1024.
        for (unsigned i = 0; i < WAVE_TABLE_LENGTH; ++i) mismatches += actual[i] != expected[i];
        EXPECT_EQ(mismatches, 0) << waveTableCacheName(c.kind) << " table " << c.index;
    }
}

TEST(WaveTables, ShapesAndLevels) {
    struct Case {
        WaveTableKind kind;
        unsigned index;
        unsigned entry;
        float expected;
        float tolerance;
    };
    // Entries 256, 512 and 768 are a quarter, a half and three quarters of the cycle. The saw
    // jumps at entry 0, where its sum is zero, and is close to its peaks a few entries to either
    // side. The square's level is pi / 4, the limit of its sum of odd sines.
    for (Case c : {
             Case{WaveTableKind::saw, 0, 256, 1.6f / std::numbers::pi_v<float>, 1e-5f},  // a pure sine
             Case{WaveTableKind::saw, 255, 0, 0.0f, 1e-6f},
             Case{WaveTableKind::saw, 255, 3, 0.8f, 0.05f},
             Case{WaveTableKind::saw, 255, 512, 0.0f, 1e-5f},
             Case{WaveTableKind::saw, 255, 1020, -0.8f, 0.05f},
             Case{WaveTableKind::square, 127, 256, 0.785f, 0.005f},
             Case{WaveTableKind::square, 127, 768, -0.785f, 0.005f},
             Case{WaveTableKind::triangle, 127, 0, 0.0f, 1e-5f},
             Case{WaveTableKind::triangle, 127, 256, 0.916f, 0.001f},
             Case{WaveTableKind::triangle, 127, 768, -0.916f, 0.001f},
         })
        EXPECT_NEAR(table(c.kind, c.index)[c.entry], c.expected, c.tolerance)
            << waveTableCacheName(c.kind) << " table " << c.index << " entry " << c.entry;
}

TEST(WaveTableOsc, PicksTheTableWhoseHarmonicsFitUnderNyquist) {
    SawOsc saw;
    SquareOsc square;
    TriangleOsc triangle;
    SineOsc sine;
    struct Case {
        const iAliasFreeOsc& osc;
        WaveTableKind kind;
        float sampleRate, frequency;
        unsigned expected;
    };
    // The index is the number of times the frequency fits into half the sample rate, minus one,
    // kept within the tables there are. 22050 / 440 is 50.1 and gives table 49, 22050 / 12000 is
    // 1.8 and gives table 0, and 22050 / 20 is 1102 and stops at 255. Zero takes the last table
    // and a negative frequency the first. Comparing pointers also shows that the oscillators hand
    // out the shared tables themselves and not copies.
    for (Case c : {
             Case{saw, WaveTableKind::saw, 44100, 440, 49},  // 50 harmonics fit
             Case{saw, WaveTableKind::saw, 44100, 12000, 0},
             Case{saw, WaveTableKind::saw, 44100, 0, 255},
             Case{saw, WaveTableKind::saw, 44100, 20, 255},
             Case{square, WaveTableKind::square, 48000, 30000, 0},  // above Nyquist
             Case{square, WaveTableKind::square, 48000, -100, 0},
             Case{square, WaveTableKind::square, 48000, 0, 127},
             Case{triangle, WaveTableKind::triangle, 48000, 1000, 23},
             Case{triangle, WaveTableKind::triangle, 48000, -1000, 0},
             Case{sine, WaveTableKind::sine, 48000, 1000, 0},
         })
        EXPECT_EQ(c.osc.waveTable(c.sampleRate, c.frequency), table(c.kind, c.expected))
            << waveTableCacheName(c.kind) << " at " << c.frequency << " Hz";
}

TEST(WaveTableOsc, PitchWithinATenthOfACentAcrossTheKeyboard) {
    for (WaveTableKind kind : KINDS) {
        for (int note : {0, 21, 45, 57, 69, 81, 93, 105, 117, 127}) {
            // New oscillators for each note, so no phase or frequency is carried over from the
            // note before.
            AnyOsc oscs;
            WaveTableOsc& osc = oscs.of(kind);
            const float hz = Drevik::NoteNumberToHz(note);
            osc.setFrequency(hz);
            const auto out = render(osc, unsigned(2 * CD_RATE), CD_RATE);
            // A tenth of a cent is a ratio of about 1.00006, or 0.025 Hz at 440 Hz, which is why
            // two whole seconds are rendered.
            EXPECT_NEAR(Drevik::Test::centsBetween(Drevik::Test::zeroCrossingFrequency(out, CD_RATE), hz), 0.0, 0.1)
                << waveTableCacheName(kind) << " note " << note;
        }
    }
}

TEST(WaveTableOsc, ZeroFrequencyHoldsTheCurrentPhase) {
    SawOsc saw;
    // No frequency is set, so the oscillator keeps its initial zero. Phase 0.25 is entry 0.25 *
    // 1024 = 256, and zero Hz selects the last table.
    saw.restart(0.25f);
    const auto out = render(saw, 512, 48000.0f);
    for (float x : out) EXPECT_EQ(x, table(WaveTableKind::saw, 255)[256]);
}

TEST(WaveTableOsc, RestartSetsThePhaseUnchanged) {
    SineOsc sine;
    sine.setFrequency(1000.0f);
    sine.restart(0.25f);
    float first = 0.0f;
    sine.process(&first, 1, 48000.0f);
    // The sample is read before the phase advances, so the first output is the sine at exactly a
    // quarter cycle.
    EXPECT_FLOAT_EQ(first, 1.0f);
}

TEST(WaveTableOsc, ShiftPhaseOffsetsTheWaveWithoutEnteringThePhase) {
    SineOsc shifted, plain;
    shifted.setFrequency(441.0f);
    plain.setFrequency(441.0f);
    shifted.setShiftPhase(0.25f);
    const auto out = render(shifted, 1000, CD_RATE);
    for (unsigned i = 0; i < out.size(); ++i)
        ASSERT_NEAR(out[i], std::cos(2.0 * std::numbers::pi * 441.0 * i / CD_RATE), 2e-5) << i;
    // Same stored phase as an unshifted oscillator: removing the shift lines them up again.
    shifted.setShiftPhase(0.0f);
    // Rendered only to move the plain oscillator by the same 1000 samples; the comparison below
    // needs both phases to have advanced equally.
    render(plain, 1000, CD_RATE);
    EXPECT_EQ(render(shifted, 64, CD_RATE), render(plain, 64, CD_RATE));
}

TEST(WaveTableOsc, HalfACyclePhaseModulationInvertsTheSineAndLeavesThePhase) {
    SineOsc modulated, plain;
    modulated.setFrequency(300.0f);
    plain.setFrequency(300.0f);
    // Half a cycle added to every sample turns sin(x) into -sin(x).
    const std::vector<float> half(256, 0.5f);
    std::vector<float> out(256), reference(256);
    modulated.process(out.data(), 256, 48000.0f, half.data(), nullptr);
    plain.process(reference.data(), 256, 48000.0f);
    for (unsigned i = 0; i < 256; ++i) ASSERT_NEAR(out[i], -reference[i], 1e-6f) << i;
    // With the modulation gone both must go on identically, which fails if the modulation was
    // added to the stored phase.
    EXPECT_EQ(render(modulated, 256, 48000.0f), render(plain, 256, 48000.0f));
}

TEST(WaveTableOsc, NegativeFrequencyRunsTheSineBackwards) {
    SineOsc forwards, backwards;
    forwards.setFrequency(440.0f);
    backwards.setFrequency(-440.0f);
    const auto up = render(forwards, 8192, CD_RATE);
    // The phase runs below zero here. The second sample lies at about -10.2 entries, which has to
    // be blended from entries 1013 and 1014; rounding towards zero instead of down would choose
    // the wrong pair.
    const auto down = render(backwards, 8192, CD_RATE);
    // Interpolation must run between the neighbouring entries on both sides of phase 0.
    for (unsigned i = 0; i < up.size(); ++i) ASSERT_NEAR(down[i], -up[i], 1e-6f) << i;
    EXPECT_NEAR(Drevik::Test::centsBetween(Drevik::Test::zeroCrossingFrequency(down, CD_RATE), 440.0), 0.0, 0.1);
}

class HookShiftingByAQuarter : public WaveTableOsc::iPhaseDistortioner {
public:
    // The result is a phase in cycles: whole plus fraction would leave it unchanged, and the added
    // quarter must match setShiftPhase(0.25f).
    float distortedPhase(unsigned, float fraction, int whole) const override { return float(whole) + fraction + 0.25f; }
};

TEST(WaveTableOsc, PhaseHookReplacesTheTablePosition) {
    SineOsc hooked, shifted;
    hooked.setFrequency(500.0f);
    shifted.setFrequency(500.0f);
    shifted.setShiftPhase(0.25f);
    HookShiftingByAQuarter hook;
    std::vector<float> out(300), reference(300);
    hooked.process(out.data(), 300, 48000.0f, nullptr, &hook);
    shifted.process(reference.data(), 300, 48000.0f);
    for (unsigned i = 0; i < 300; ++i) ASSERT_NEAR(out[i], reference[i], 1e-6f) << i;
}

TEST(WaveTableOsc, HardSyncResetsOnTheMasterPeriodAcrossBlocks) {
    // Master 100 Hz at 48 kHz: a reset every trunc(480.4) = 480 samples, which in blocks of 256
    // falls 224 samples into the second block.
    SineOsc slave;
    slave.setFrequency(130.0f);
    slave.setSyncFrequency(100.0f);
    const auto out = render(slave, 1500, 48000.0f, 256);
    for (unsigned i = 0; i < out.size(); ++i) {
        // The resets at 480, 960 and 1440 fall inside blocks of 256 and not on their ends, so each
        // comes on its exact sample.
        const unsigned sinceReset = i % 480;
        ASSERT_NEAR(out[i], std::sin(2.0 * std::numbers::pi * 130.0 * sinceReset / 48000.0), 2e-5) << i;
    }
    // Exactly zero, because a reset puts the phase on entry 0 of the sine and not merely near it.
    EXPECT_EQ(out[480], 0.0f);
    EXPECT_EQ(out[960], 0.0f);
}

TEST(WaveTableOsc, HardSyncedSawSoundsAtTheMasterPitch) {
    SawOsc slave;
    slave.setFrequency(220.0f * 2.7f);
    slave.setSyncFrequency(220.0f);
    const auto out = render(slave, 44000, 44000.0f, 256);
    // Period 200 samples exactly: each cycle restarts the slave (until 6400, where a reset
    // falls on a block end and comes one sample late).
    for (unsigned i = 200; i + 200 < 6400; ++i) ASSERT_NEAR(out[i], out[i + 200], 1e-4f) << i;
    // A synced wave holds only multiples of the master's 220 Hz. The slave's 594 Hz is 66 Hz from
    // the third harmonic and 154 Hz from the second, so the third is the strongest.
    EXPECT_NEAR(Drevik::Test::peakFrequency(out, 44000.0), 220.0 * 3, 1.0);  // 594 Hz falls between 2f and 3f
}

TEST(WaveTableOsc, SyncResetDueAtABlockEndComesOneSampleIntoTheNext) {
    SineOsc slave;
    slave.setFrequency(130.0f);
    slave.setSyncFrequency(100.0f);
    // Blocks of 480 samples put the reset due at sample 480 right on a block end. Sample 480 still
    // continues the old cycle, at 1.3 periods of the slave, and the phase is zero at sample 481.
    const auto out = render(slave, 960, 48000.0f, 480);
    EXPECT_NEAR(out[480], std::sin(2.0 * std::numbers::pi * 130.0 * 480 / 48000.0), 2e-5);
    EXPECT_EQ(out[481], 0.0f);
}

TEST(WaveTableOsc, SyncAtZeroOrAtItsOwnFrequencyNeverResets) {
    // Zero switches the sync off. A master at the slave's own frequency must leave the samples
    // exactly as they are without sync.
    for (float sync : {0.0f, 330.0f}) {
        SawOsc synced, free;
        synced.setFrequency(330.0f);
        free.setFrequency(330.0f);
        synced.setSyncFrequency(sync);
        EXPECT_EQ(render(synced, 5000, 48000.0f), render(free, 5000, 48000.0f)) << sync;
    }
}

// Advancing moves the phases exactly as far as rendering does, across sync resets too, so the
// blocks after it are the same samples.
TEST(WaveTableOsc, AdvancingLeavesThePhasesWhereRenderingWould) {
    for (float sync : {0.0f, 97.0f}) {
        SCOPED_TRACE(sync);
        SawOsc advanced, rendered;
        std::vector<float> a(256), b(256), skipped(1024);
        // At 97 Hz the master period is about 495 samples, so the block of 1024 spans two resets
        // while 1 and 3 usually meet none. The largest length is also the size of the skipped
        // buffer.
        const unsigned blocks[] = {256, 1, 77, 1024, 480, 3};
        for (SawOsc* osc : {&advanced, &rendered}) osc->setSyncFrequency(sync);
        for (unsigned n : blocks) {
            for (SawOsc* osc : {&advanced, &rendered}) osc->setFrequency(130.0f + float(n));
            advanced.advance(n, 48000.0f);
            rendered.process(skipped.data(), n, 48000.0f);
            // Rendering a block after each skip compares the phases through the sound; one
            // differing bit in a phase can show up here.
            advanced.process(a.data(), 256, 48000.0f);
            rendered.process(b.data(), 256, 48000.0f);
            ASSERT_EQ(a, b) << n;
        }
    }
}

TEST(WaveTableOsc, SawAliasingStaysAtTheInterpolationFloor) {
    // The table read at f holds trunc(22050 / f) harmonics, all below Nyquist: what is not a
    // harmonic comes only from the linear interpolation between table entries.
    for (float f : {1000.0f, 2000.0f, 4000.0f, 8000.0f}) {
        SawOsc saw;
        saw.setFrequency(f);
        const auto out = render(saw, unsigned(CD_RATE), CD_RATE);
        // Dividing in float rounds the increment, and multiplying back in double gives the
        // frequency really played. Analysing at the nominal f would count that small offset as
        // residual.
        const double actual = double(f / CD_RATE) * CD_RATE;  // the float increment's frequency
        const auto split = Drevik::Test::splitHarmonics(out, CD_RATE, actual);
        EXPECT_LT(split.residualDecibels(), -80.0) << f << " Hz";
        // Every harmonic under Nyquist is there at the table's level 1.6 / (pi h).
        for (std::size_t h = 1; h <= split.amplitudes.size(); ++h)
            EXPECT_NEAR(split.amplitudes[h - 1], 1.6 / (std::numbers::pi * double(h)), 0.002)
                << f << " Hz, harmonic " << h;
    }
}

// An oscillator over one table of its own, read with or without interpolation, and with or
// without the table's copy that repeats its first entry at the end.
class OwnTableOsc : public WaveTableOsc {
public:
    // The table is kept by pointer and must outlive the oscillator. The guarded copy has 1025
    // entries, the last repeating the first.
    OwnTableOsc(bool interpolate, const float* table, bool guarded = false) : WaveTableOsc(interpolate), table_(table) {
        if (!guarded) return;
        guarded_.assign(table, table + 1024);
        guarded_.push_back(table[0]);
    }
    const float* waveTable(float, float) const override { return table_; }
    // Null says that there is no guarded copy; the oscillator must then give the same samples from
    // waveTable() alone.
    const float* guardedWaveTable(float, float) const override { return guarded_.empty() ? nullptr : guarded_.data(); }

private:
    const float* table_;
    std::vector<float> guarded_;
};

// The reading formula one sample at a time: the position phase * 1024 (0 when beyond 2^30 or
// NaN), the entry at its floor, wrapped, blended linearly with the next.
float referenceRead(const float* table, float phase, bool interpolate) {
    float x = phase * 1024.0f;
    // Written as a negated comparison so that NaN, which fails every comparison, also ends up at
    // 0. The limit keeps the conversion to int below within its range.
    if (!(std::fabs(x) < 1073741824.0f)) x = 0.0f;
    const float whole = std::floor(x);
    // Converting a negative int to unsigned wraps modulo 2^32, so the mask finds the right entry
    // below zero too: -1 becomes 1023. For x = -10.25 the floor is -11 and f is 0.75, which blends
    // entries 1013 and 1014.
    const unsigned k = unsigned(int(whole));
    if (!interpolate) return table[k & 1023u];
    const float f = x - whole;
    return (1.0f - f) * table[k & 1023u] + f * table[(k + 1u) & 1023u];
}

TEST(WaveTableOsc, EveryReadingPathGivesTheOneSampleFormulaExactly) {
    std::vector<float> table(1024);
    Drevik::DSP::WhiteNoise noise;
    noise.fill(table.data(), 1024);
    std::vector<float> modulation(300);
    noise.fill(modulation.data(), 300);
    for (float& m : modulation) m *= 3.0f;  // -3..3 cycles, both sides of the table's ends
    struct Case {
        bool interpolate;
        float frequency, phase, shift;
        bool modulated;
        unsigned n;
    };
    // At 3e9 Hz each sample moves 62500 cycles or 64 million entries, so from sample 17 on the
    // position passes 2^30 and reads as 0.
    for (Case c : {
             Case{true, 440.0f, 0.3f, 0.45f, false, 256},  // forward
             Case{true, 17000.0f, 0.9f, 0.0f, false, 37},
             Case{true, -1234.5f, 0.1f, 0.2f, false, 256},  // backward
             Case{true, 3e9f, 0.0f, 0.0f, false, 100},      // positions beyond the index range
             Case{true, 440.0f, 0.7f, 0.1f, true, 300},     // phase modulation
             Case{false, 440.0f, 0.3f, 0.45f, false, 255},  // nearest entry
             Case{false, -700.0f, 0.5f, 0.0f, true, 131},
         }) {
        for (bool guarded : {false, true}) {
            OwnTableOsc osc(c.interpolate, table.data(), guarded);
            osc.setFrequency(c.frequency);
            osc.setShiftPhase(c.shift);
            osc.restart(c.phase);
            std::vector<float> out(c.n);
            osc.process(out.data(), c.n, 48000.0f, c.modulated ? modulation.data() : nullptr, nullptr);
            const float increment = c.frequency / 48000.0f;
            float start = c.phase + c.shift;
            start -= std::floor(start);
            int mismatches = 0;
            for (unsigned i = 0; i < c.n; ++i) {
                // Each phase is computed from the start of the block, not by adding the increment
                // again and again. The brackets matter: the modulation is added to the offset
                // first, and another grouping could round differently and break the exact
                // comparison.
                const float phase =
                    c.modulated ? start + (increment * float(i) + modulation[i]) : start + increment * float(i);
                mismatches += out[i] != referenceRead(table.data(), phase, c.interpolate);
            }
            EXPECT_EQ(mismatches, 0) << c.frequency << " Hz, interpolate " << c.interpolate << ", modulated "
                                     << c.modulated << ", guarded " << guarded;
        }
    }
}

// The guarded copies hold every table followed by its first entry.
TEST(WaveTables, GuardedCopiesRepeatTheFirstEntryAfterTheLast) {
    for (WaveTableKind kind :
         {WaveTableKind::sine, WaveTableKind::saw, WaveTableKind::square, WaveTableKind::triangle}) {
        const float* tables = sharedWaveTables(kind);
        const float* guarded = sharedGuardedWaveTables(kind);
        const std::size_t count = waveTableCount(kind);
        // The first, middle and last table. For the sine, which has a single table, all three are
        // table 0.
        for (std::size_t t : {std::size_t(0), count / 2, count - 1}) {
            const float* table = tables + t * WAVE_TABLE_LENGTH;
            const float* copy = guarded + t * GUARDED_WAVE_TABLE_LENGTH;
            for (unsigned j = 0; j < WAVE_TABLE_LENGTH; ++j) ASSERT_EQ(copy[j], table[j]) << t << ", " << j;
            // The extra entry lets a read between entries 1023 and 1024 take its right neighbour
            // without wrapping the index.
            EXPECT_EQ(copy[WAVE_TABLE_LENGTH], table[0]) << t;
        }
    }
}

TEST(WaveTableOsc, OutputStaysFiniteForAbsurdSettings) {
    for (float frequency : {std::nanf(""), INFINITY, -INFINITY, 1e30f, -1e30f}) {
        SawOsc saw;
        saw.setFrequency(frequency);
        // A master this slow has a period far beyond any integer sample count, and the shift is
        // too large for a float to hold a fraction of a cycle.
        saw.setSyncFrequency(1e-30f);
        saw.setShiftPhase(1e20f);
        EXPECT_TRUE(Drevik::Test::allFinite(render(saw, 1024, 48000.0f))) << frequency;
        SquareOsc square;
        square.setFrequency(440.0f);
        square.setSyncFrequency(frequency);
        // A sample rate of zero makes every frequency divided by it infinite or NaN.
        EXPECT_TRUE(Drevik::Test::allFinite(render(square, 1024, 0.0f))) << frequency;
    }
}

}  // namespace
