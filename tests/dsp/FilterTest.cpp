/*
 * Checks the filters by feeding them impulses, noise, steps and silence and measuring what comes
 * out. Frequency response tests go through gainDb, which resets a filter, renders its impulse
 * response and reads the gain at one frequency. Rounding tests run the same noise through the
 * filter, a float recursion and a double recursion, and compare the two errors. The filters carry
 * history from one process call to the next, so the order of setters, resets and blocks is part of
 * what is tested. Decay tests render long silences and look only at the end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "dsp/DCBlockingFilter.hpp"
#include "dsp/filter/BiquadFilter.hpp"
#include "dsp/filter/FormantFilter.hpp"
#include "dsp/filter/OnePoleHighPass.hpp"
#include "dsp/filter/OnePoleLowPass.hpp"
#include "dsp/persample/OnePoleLpf.hpp"
#include "dsp/WhiteNoise.hpp"
#include "engine/ScopedFlushDenormals.hpp"
#include "tests/support/Sound.hpp"

namespace {

using namespace Drevik;
namespace Sound = Drevik::Test;
using DSP::Filter::BiquadFilter;

// Frequency settings are fractions of Nyquist, so 0.05 stands for 1200 Hz here. The one-pole and
// biquad setters receive no sample rate; the tests choose one only to turn fractions into hertz.
constexpr double SAMPLE_RATE = 48000.0;
constexpr double NYQUIST = SAMPLE_RATE / 2.0;

// Impulse response of a block filter, rendered in blocks of 256 so the history crosses blocks.
std::vector<float> impulseResponse(DSP::Filter::iFilter& filter, std::size_t length = 1 << 15) {
    // The length has to be a multiple of 256, because every call handles a full 256 samples and a
    // shorter last block would run past both vectors. The filter is not reset here, so a caller
    // that needs a clean response resets it first.
    std::vector<float> in(length, 0.0f), out(length);
    in[0] = 1.0f;
    for (std::size_t at = 0; at < length; at += 256) filter.process(out.data() + at, in.data() + at, 256);
    return out;
}

// The reset comes before the impulse, so what an earlier measurement left in the history cannot
// leak into this one. The settings must outlive the reset, since callers set the filter once and
// measure it at several frequencies.
double gainDb(DSP::Filter::iFilter& filter, double hz) {
    filter.reset();
    return Sound::toDecibels(Sound::responseAt(impulseResponse(filter), hz, SAMPLE_RATE));
}

double qDb(float resonance) { return Sound::toDecibels(0.7 + 20.0 * resonance * resonance); }

TEST(OnePoleLowPass, CornerNearItsFrequencyAndSixDecibelsPerOctave) {
    DSP::Filter::OnePoleLowPass filter;
    // Read before any setter runs, so this pins the coefficient a newly constructed filter starts
    // with. The hold test below also relies on that default.
    EXPECT_NEAR(filter.coefficient(), 0.04321392f, 1e-7f);
    for (float f : {0.02f, 0.05f, 0.1f}) {
        filter.setFrequency(f);
        EXPECT_NEAR(gainDb(filter, f * NYQUIST), -3.0, 0.3) << f;
        // Ten times 0.05 is half of Nyquist, where the slope is still close to 20 dB per decade.
        // Ten times 0.1 would be Nyquist itself, where the response of a digital one-pole flattens
        // out and misses the 1.5 dB tolerance.
        if (f <= 0.05f) {
            EXPECT_NEAR(gainDb(filter, 10.0 * f * NYQUIST), -20.0, 1.5) << f;
        }
        // 1 Hz stands in for DC: it lies far below the lowest corner tested, 480 Hz.
        EXPECT_NEAR(gainDb(filter, 1.0), 0.0, 0.01) << f;
    }
}

TEST(OnePoleLowPass, FrequencyZeroHoldsTheState) {
    DSP::Filter::OnePoleLowPass filter;
    std::vector<float> ones(64, 1.0f), out(64);
    // At the default coefficient of about 0.043 the distance to the input shrinks more than
    // twentyfold per sample, so 64 ones leave the state at 1.
    filter.process(out.data(), ones.data(), 64);
    filter.setParam(0.0f, 0.5f);
    EXPECT_EQ(filter.coefficient(), 1.0f);
    // With the coefficient at 1 the recursion (1 - k) x + k y becomes 0 * -3 + 1 * 1, so the new
    // input has no influence and the output stays at 1.
    std::vector<float> other(64, -3.0f);
    filter.process(out.data(), other.data(), 64);
    for (float y : out) EXPECT_FLOAT_EQ(y, 1.0f);
}

TEST(OnePoleHighPass, IsTheInputMinusTheLowPassAndBlocksDC) {
    DSP::Filter::OnePoleLowPass low;
    DSP::Filter::OnePoleHighPass high;
    low.setFrequency(0.05f);
    high.setFrequency(0.05f);
    std::vector<float> noise(4096), lowOut(4096), highOut(4096);
    DSP::WhiteNoise generator;
    generator.fill(noise.data(), 4096);
    // The offset gives the low pass a steady part to follow and the high pass one to remove, so
    // the sum is checked with DC present as well as noise.
    for (auto& x : noise) x += 0.5f;
    low.process(lowOut.data(), noise.data(), 4096);
    high.process(highOut.data(), noise.data(), 4096);
    for (std::size_t i = 0; i < noise.size(); ++i) EXPECT_NEAR(lowOut[i] + highOut[i], noise[i], 1e-6f) << i;
    // The corner is at 1200 Hz, so a first order slope puts 1 Hz about 20 log10(1200) = 61.6 dB
    // down, just past the limit. gainDb resets the filter, which is harmless only because the
    // sample comparison is already finished.
    EXPECT_LT(gainDb(high, 1.0), -60.0);
    EXPECT_NEAR(gainDb(high, 0.9 * NYQUIST), 0.0, 1.0);
}

// An aggregate, so that in the case lists below only the first entry has to name the type. That
// entry fixes the element type of the list, and the remaining brace pairs are converted to it.
struct BiquadCase {
    float frequency;
    float resonance;
};

TEST(BiquadFilter, LowPassPeaksAtQAtItsCutoffAndFallsTwelveDecibelsPerOctave) {
    // Includes the edge cases (1, 0): 0.99 of Nyquist with Q 0.7, and (0.5, 1): 0.495 with Q 20.7.
    for (auto [f, r] : {BiquadCase{1.0f, 0.0f}, {0.5f, 1.0f}, {0.25f, 0.0f}, {0.05f, 0.5f}, {0.01f, 1.0f}}) {
        // A new filter per case keeps one setting's history out of the next.
        BiquadFilter filter;
        filter.setLpfParam(f, r);
        // The setting is scaled to 0.99 of Nyquist, which keeps the cutoff below Nyquist even at
        // 1. For 0.25 this is 0.25 * 0.99 * 24000 = 5940 Hz.
        const double cutoff = f * 0.99 * NYQUIST;
        EXPECT_NEAR(gainDb(filter, cutoff), qDb(r), 0.3) << f << " " << r;
        EXPECT_NEAR(gainDb(filter, 1.0), 0.0, 0.05) << f << " " << r;
        // Two octaves up must still be a real frequency: 4 * 5940 = 23760 Hz just fits under 24000
        // Hz, while a setting of 0.5 would ask for 47520 Hz. Two octaves at 12 dB make 24 dB, and
        // the limit of 20 leaves some room.
        if (f <= 0.25f) {
            EXPECT_LT(gainDb(filter, 4.0 * cutoff), qDb(r) - 20.0) << f << " " << r;
        }
    }
}

// Unlike the low and high pass, whose gain at the cutoff rises with Q, the band pass has to stay
// at 0 dB at its centre for every resonance in the list. Resonance changes only how narrow the
// band is.
TEST(BiquadFilter, BandPassPassesItsCentreAtUnityGain) {
    for (auto [f, r] : {BiquadCase{0.01f, 0.0f}, {0.1f, 1.0f}, {0.5f, 0.3f}, {0.9f, 1.0f}}) {
        BiquadFilter filter;
        filter.setBpfParam(f, r);
        const double centre = f * 0.99 * NYQUIST;
        EXPECT_NEAR(gainDb(filter, centre), 0.0, 0.2) << f << " " << r;
        // Only full resonance makes the band narrow enough for an octave below the centre to be
        // this far down; with a wide band the same point is attenuated much less.
        if (r == 1.0f) {
            EXPECT_LT(gainDb(filter, centre * 0.5), -25.0) << f;
        }
    }
}

// Once its state has died away, silence through the high pass is +0 throughout, and the next
// sound comes out as from a fresh filter; silence of -0 still runs the recursion.
TEST(OnePoleHighPass, AtRestSilenceGivesPositiveZerosAndLeavesItFresh) {
    // Without flushing, the decaying state could get stuck: the smallest denormal times a
    // coefficient above one half rounds back to itself, so the state would never become exactly
    // zero. It has to be in force before the first process call.
    const Drevik::ScopedFlushDenormals flushDenormals;
    DSP::Filter::OnePoleHighPass used, fresh;
    used.setFrequency(0.1f);
    fresh.setFrequency(0.1f);
    std::vector<float> noise(256), out(256), zeros(256, 0.0f);
    DSP::WhiteNoise generator;
    generator.fill(noise.data(), 256);
    used.process(out.data(), noise.data(), 256);
    // 64 blocks make 16384 silent samples. Each call overwrites out, so the check that follows
    // sees only the last block, long after the tail has gone.
    for (int block = 0; block < 64; ++block) used.process(out.data(), zeros.data(), 256);
    // Compares bit patterns because -0.0f == 0.0f is true; only the integer value 0 proves a
    // positive zero.
    for (float x : out) ASSERT_EQ(std::bit_cast<std::uint32_t>(x), 0u);
    // Negative zero equals zero in a float comparison but has its sign bit set, so it tells a
    // filter that tests for zero by bits from one that tests by value.
    std::vector<float> negativeZeros(256, -0.0f), a(256), b(256);
    used.process(a.data(), negativeZeros.data(), 256);
    fresh.process(b.data(), negativeZeros.data(), 256);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(a[0]), std::bit_cast<std::uint32_t>(b[0]));
    // Noise follows straight on without a reset, so the exact match of a and b also shows that the
    // silent blocks left nothing behind in the used filter.
    used.process(a.data(), noise.data(), 256);
    fresh.process(b.data(), noise.data(), 256);
    EXPECT_EQ(a, b);
}

TEST(BiquadFilter, HighPassPeaksAtQAtItsCutoffAndBlocksDC) {
    for (auto [f, r] : {BiquadCase{0.1f, 0.0f}, {0.3f, 1.0f}, {0.02f, 0.5f}}) {
        BiquadFilter filter;
        filter.setHpfParam(f, r);
        // The high pass maps its setting to 0.0005..1 before the 0.99 scaling, so it never reaches
        // a cutoff of zero. For 0.1 that is 0.10045 * 0.99 * 24000, about 2387 Hz.
        const double cutoff = (f * 0.9995 + 0.0005) * 0.99 * NYQUIST;
        EXPECT_NEAR(gainDb(filter, cutoff), qDb(r), 0.3) << f << " " << r;
        EXPECT_LT(gainDb(filter, 1.0), -60.0) << f << " " << r;
        EXPECT_NEAR(gainDb(filter, 0.95 * NYQUIST), 0.0, 0.5) << f << " " << r;
    }
}

// Setting 0 lands on 0.0005 * 0.99 * 24000 = 11.88 Hz. At Q 20.7 the ringing has a time constant
// of Q / (pi f), about 0.55 s or 26600 samples.
TEST(BiquadFilter, HighPassAtFrequencyZeroIsStillAHighPass) {
    BiquadFilter filter;
    filter.setHpfParam(0.0f, 1.0f);
    // The default length of 32768 samples would cover little more than one time constant. 131072
    // samples cover almost five, enough for the tail to fall under the limit and for the response
    // at 0.5 Hz to be read from a nearly complete decay.
    const auto response = impulseResponse(filter, 1 << 17);
    EXPECT_TRUE(Sound::allFinite(response));
    EXPECT_LT(Sound::peak(std::span<const float>(response).subspan(response.size() - 1000)), 1e-4f);
    EXPECT_LT(Sound::toDecibels(Sound::responseAt(response, 0.5, SAMPLE_RATE)), -40.0);
    EXPECT_NEAR(Sound::toDecibels(Sound::responseAt(response, 1000.0, SAMPLE_RATE)), 0.0, 0.1);
}

TEST(BiquadFilter, NotchRemovesItsCentre) {
    BiquadFilter filter;
    filter.setNotchParam(0.1f, 0.5f);
    // The same mapping as for the high pass, giving about 2387 Hz. Four times that is about 9547
    // Hz, well inside the band, so both sides of the notch can be checked for unity gain.
    const double centre = (0.1 * 0.9995 + 0.0005) * 0.99 * NYQUIST;
    EXPECT_LT(gainDb(filter, centre), -40.0);
    EXPECT_NEAR(gainDb(filter, centre / 4.0), 0.0, 0.5);
    EXPECT_NEAR(gainDb(filter, centre * 4.0), 0.0, 0.5);
}

TEST(BiquadFilter, CutoffSweptToZeroStaysBoundedAndDecays) {
    // At a cutoff of exactly 0 the low and band pass poles would sit on the unit circle and a
    // running filter would ramp away without end.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (int kind = 0; kind < 2; ++kind) {
        // A negative or NaN setting has to end up at a usable cutoff just as 0 does. NaN needs its
        // own case because every ordered comparison with it is false, so a clamp gives different
        // results depending on how its comparison is written.
        for (float zero : {0.0f, -1.0f, nan}) {
            BiquadFilter filter;
            kind == 0 ? filter.setLpfParam(0.1f, 1.0f) : filter.setBpfParam(0.1f, 1.0f);
            std::vector<float> block(48000);
            DSP::WhiteNoise noise;
            noise.fill(block.data(), 48000);
            // Fills the history with loud, resonant output before the cutoff drops; a filter at
            // rest would stay silent and prove nothing. Input and output are the same buffer, so
            // processing in place is exercised too.
            filter.process(block.data(), block.data(), 48000);
            const float loud = Sound::peak(block);
            // No reset here: the new coefficients take over the history of the old ones, as in a
            // live sweep.
            kind == 0 ? filter.setLpfParam(zero, 1.0f) : filter.setBpfParam(zero, 1.0f);
            std::vector<float> silence(10 * 48000, 0.0f);
            filter.process(silence.data(), silence.data(), unsigned(silence.size()));
            EXPECT_TRUE(Sound::allFinite(silence)) << kind;
            // Looks at the last 4800 of 480000 samples, the final tenth of a second of ten, and
            // asks for a drop of at least 60 dB from the noise's peak.
            EXPECT_LT(Sound::peak(std::span<const float>(silence).subspan(silence.size() - 4800)), loud * 1e-3f)
                << kind;
        }
    }
}

TEST(BiquadFilter, RestoredStateContinuesIdentically) {
    BiquadFilter first, second;
    first.setLpfParam(0.2f, 0.8f);
    std::vector<float> in(1000), a(1000), b(1000);
    DSP::WhiteNoise noise;
    noise.fill(in.data(), 1000);
    first.process(a.data(), in.data(), 500);
    // The second filter is never given any parameters, so the backup has to carry the coefficients
    // as well as the history. It is taken halfway, while the first filter is still sounding, and
    // the first then goes on undisturbed.
    second.restore(first.backup());
    first.process(a.data() + 500, in.data() + 500, 500);
    second.process(b.data() + 500, in.data() + 500, 500);
    // Only the second half is compared, since b was not written before sample 500. Exact equality
    // is required, not closeness.
    for (int i = 500; i < 1000; ++i) EXPECT_EQ(a[i], b[i]) << i;
}

// Silence into a filter at rest is silence without running the recursion; a filter that still
// rings is not at rest, so cutting a block anywhere changes nothing.
TEST(BiquadFilter, SilenceAtRestStaysSilentAndARingingFilterRingsOn) {
    BiquadFilter whole, pieces;
    for (BiquadFilter* filter : {&whole, &pieces}) filter->setLpfParam(0.1f, 0.9f);
    // The second buffer starts at 5, so a shortcut for silence that returned without writing its
    // output would show up in the comparison.
    std::vector<float> in(600, 0.0f), a(600), b(600, 5.0f);
    in[300] = 1.0f;
    whole.process(a.data(), in.data(), 600);
    pieces.process(b.data(), in.data(), 300);
    EXPECT_EQ(std::vector<float>(b.begin(), b.begin() + 300), std::vector<float>(300, 0.0f));
    // The impulse gets a block of its own. The block after it has nothing but zeros as input while
    // the filter rings, so deciding that it is at rest from the input alone would cut the tail off
    // there.
    pieces.process(b.data() + 300, in.data() + 300, 1);
    pieces.process(b.data() + 301, in.data() + 301, 299);
    EXPECT_EQ(a, b);
    // Shows that the tail reaches the last sample; otherwise two outputs that had both gone silent
    // early would match too.
    EXPECT_NE(b[599], 0.0f);
}

TEST(BiquadFilter, DiffersFromTheTextbookRecursionOnlyByItsOwnRounding) {
    // The textbook order b0 x + b1 x1 + b2 x2 - a1 y1 - a2 y2 in float, and the same recursion
    // in double as the exact answer: the filter may round differently, but it never strays from
    // the exact answer by more than twice what the textbook order loses, whatever the cutoff
    // and resonance (at the lowest cutoffs the recursion amplifies its own rounding).
    std::vector<float> in(190 * 128, 0.0f);
    DSP::WhiteNoise noise;
    noise.fill(in.data(), 95 * 128);  // then silence, so the ringing tail is compared too
    for (float frequency : {0.0005f, 0.01f, 0.1f, 0.5f, 1.0f}) {
        for (float resonance : {0.0f, 0.5f, 1.0f}) {
            BiquadFilter filter;
            filter.setLpfParam(frequency, resonance);
            // Taken only for the coefficients, before any sound is processed. Both reference
            // recursions use these same rounded values, so the comparison measures the rounding of
            // the recursion and not that of the coefficient design.
            const BiquadFilter::State c = filter.backup();
            std::vector<float> out(in.size());
            for (std::size_t at = 0; at < in.size(); at += 128) filter.process(out.data() + at, in.data() + at, 128);
            float x1 = 0.0f, x2 = 0.0f, y1 = 0.0f, y2 = 0.0f;
            double dx1 = 0.0, dx2 = 0.0, dy1 = 0.0, dy2 = 0.0;
            double textbookError = 0.0, error = 0.0, peak = 0.0;
            for (std::size_t t = 0; t < in.size(); ++t) {
                const float y = c.b0 * in[t] + c.b1 * x1 + c.b2 * x2 - c.a1 * y1 - c.a2 * y2;
                const double exact = double(c.b0) * in[t] + double(c.b1) * dx1 + double(c.b2) * dx2 -
                                     double(c.a1) * dy1 - double(c.a2) * dy2;
                // The older value of each pair has to be moved first: assigning x1 before x2 would
                // put the current input into both.
                x2 = x1, x1 = in[t], y2 = y1, y1 = y;
                // The double recursion feeds back its own result and never the float one, so float
                // rounding cannot creep into the reference.
                dx2 = dx1, dx1 = in[t], dy2 = dy1, dy1 = exact;
                textbookError = std::max(textbookError, std::fabs(double(y) - exact));
                error = std::max(error, std::fabs(double(out[t]) - exact));
                peak = std::max(peak, std::fabs(exact));
            }
            // The small share of the peak is a floor for cases where the textbook order happens to
            // round almost perfectly; with a peak of 2 it allows 0.000002.
            EXPECT_LE(error, 2.0 * textbookError + 1e-6 * peak) << frequency << ", resonance " << resonance;
        }
    }
}

// Largest errors against the exact recursion (double) of a block filter run in place over noise
// then silence, in blocks of uneven lengths, and of its textbook recursion (float, one sample at
// a time). Each step function takes x and returns y.
struct OnePoleErrors {
    double block = 0.0, textbook = 0.0, peak = 0.0;
};

// Process works in place on a pointer and a length, while textbook and exact are called once per
// sample, in order, because they keep their state in variables captured by the caller. The block
// filter finishes first, on a copy, so the untouched signal can then drive both recursions.
template <typename Block, typename Textbook, typename Exact>
OnePoleErrors onePoleErrors(Block process, Textbook textbook, Exact exact) {
    std::vector<float> signal(20000, 0.0f);
    DSP::WhiteNoise noise;
    noise.fill(signal.data(), 10000);
    std::vector<float> out = signal;
    // Block lengths run 1, 6, 31, 156, 184, 125 and so on. The remainder plus one stays within
    // 1..199, so the loop always advances, and the minimum trims the last block to the end of the
    // buffer.
    for (unsigned at = 0, block = 1; at < out.size(); at += block, block = block * 5 % 199 + 1)
        process(out.data() + at, std::min<unsigned>(block, unsigned(out.size()) - at));
    OnePoleErrors errors;
    for (std::size_t t = 0; t < signal.size(); ++t) {
        const double y = exact(signal[t]);
        errors.block = std::max(errors.block, std::fabs(double(out[t]) - y));
        errors.textbook = std::max(errors.textbook, std::fabs(double(textbook(signal[t])) - y));
        errors.peak = std::max(errors.peak, std::fabs(y));
    }
    return errors;
}

TEST(OnePoleFilters, DifferFromTheTextbookRecursionOnlyByItsOwnRounding) {
    for (float frequency : {0.001f, 0.1f, 0.9f}) {
        DSP::Filter::OnePoleLowPass lowPass;
        DSP::Filter::OnePoleHighPass highPass;
        lowPass.setFrequency(frequency);
        highPass.setFrequency(frequency);
        // Both filters have the same frequency setting, so the low pass's coefficient also serves
        // the high pass references.
        const float k = lowPass.coefficient();
        float s = 0.0f, h = 0.0f;
        double exactS = 0.0, exactH = 0.0;
        // 1 - k is computed in float before it is widened, so the float and double recursions
        // share the same rounded factor.
        const auto low = onePoleErrors([&](float* x, unsigned n) { lowPass.process(x, x, n); },
                                       [&](float x) { return s = (1.0f - k) * x + k * s; },
                                       [&](float x) { return exactS = double(1.0f - k) * x + double(k) * exactS; });
        const auto high = onePoleErrors([&](float* x, unsigned n) { highPass.process(x, x, n); },
                                        [&](float x) {
                                            // The high pass reference keeps a low pass as its
                                            // state and returns the input minus it; feeding x - h
                                            // back instead would be a different filter.
                                            h = (1.0f - k) * x + k * h;
                                            return x - h;
                                        },
                                        [&](float x) {
                                            exactH = double(1.0f - k) * x + double(k) * exactH;
                                            return x - exactH;
                                        });
        for (const auto& [name, e] : {std::pair{"low pass", low}, std::pair{"high pass", high}})
            EXPECT_LE(e.block, 2.0 * e.textbook + 1e-7 * e.peak) << name << " at " << frequency;
    }
    for (float cutoff : {5.0f, 20.0f, 2000.0f}) {
        DSP::DCBlockingFilter blocker;
        // This gives about 0.99935 at 5 Hz and 0.738 at 2000 Hz. Near 1 the last bit of r matters:
        // the pole's distance from the unit circle is tiny there, and the order of the float
        // operations decides how it rounds.
        const float r = cutoff * -6.2831855f / 48000.0f + 1.0f;
        float x1 = 0.0f, y1 = 0.0f;
        double exactX1 = 0.0, exactY1 = 0.0;
        const auto e = onePoleErrors([&](float* x, unsigned n) { blocker.process(x, x, n, 48000.0f, cutoff); },
                                     [&](float x) {
                                         // The difference needs the previous input, so x1 may be
                                         // replaced only after y1 has been computed.
                                         y1 = x - x1 + r * y1;
                                         x1 = x;
                                         return y1;
                                     },
                                     [&](float x) {
                                         exactY1 = double(x) - exactX1 + double(r) * exactY1;
                                         exactX1 = x;
                                         return exactY1;
                                     });
        EXPECT_LE(e.block, 2.0 * e.textbook + 1e-7 * e.peak) << "DC blocker at " << cutoff << " Hz";
    }
}

// Strongest peak between 150 and 1200 Hz at 44.1 kHz, the first formant.
double firstFormant(DSP::Filter::FormantFilter& filter) {
    filter.reset();
    const auto response = impulseResponse(filter, 1 << 12);
    double best = 0.0, bestHz = 0.0;
    // Scans in steps of 10 Hz, so the result is accurate only to the grid. The strict comparison
    // keeps the lower frequency on a tie, and without any gain above zero the result would be 0.
    for (double hz = 150.0; hz < 1200.0; hz += 10.0) {
        const double gain = Sound::responseAt(response, hz, 44100.0);
        if (gain > best) best = gain, bestHz = hz;
    }
    return bestHz;
}

TEST(FormantFilter, EachVowelHasItsFirstFormant) {
    struct Vowel {
        float position;
        double hz;
    };
    DSP::Filter::FormantFilter filter;
    for (auto [position, hz] : {Vowel{0.0f, 320.0}, {0.25f, 450.0}, {0.5f, 260.0}, {0.75f, 350.0}, {1.0f, 800.0}}) {
        filter.setParam(position, 1.0f);
        // The 25 Hz tolerance leaves room for the 10 Hz grid of the scan.
        EXPECT_NEAR(firstFormant(filter), hz, 25.0) << position;
    }
    // 0.6 blends the vowels at 0.5 and 0.75.
    filter.setParam(0.6f, 0.5f);
    const double blended = firstFormant(filter);
    // The neighbours peak at 260 and 350 Hz, and both limits lie 10 Hz inside that range, so
    // simply picking the nearest vowel would fail.
    EXPECT_GT(blended, 270.0);
    EXPECT_LT(blended, 340.0);
}

TEST(FormantFilter, StaysStableAcrossEveryVowelBlend) {
    DSP::Filter::FormantFilter filter;
    // 21 positions in steps of 0.05 cover the five vowels and four blends between each
    // neighbouring pair.
    for (int step = 0; step <= 20; ++step) {
        filter.setParam(float(step) / 20.0f, 1.0f);
        filter.reset();
        const auto response = impulseResponse(filter, 1 << 14);
        EXPECT_TRUE(Sound::allFinite(response)) << step;
        EXPECT_LT(Sound::peak(std::span<const float>(response).subspan(response.size() - 2048)), 1e-6f) << step;
    }
}

TEST(FormantFilter, MixBlendsTheDryInputIn) {
    // out = 2 E y + (1 - E) x, E = 0.6 + 0.4 mix: mix 0 gives 1.2 y + 0.4 x, mix 1 gives 2 y.
    DSP::Filter::FormantFilter wet, dry;
    wet.setParam(0.3f, 1.0f);
    // Mix 0 is not a bypass: it still holds 1.2 parts of the filtered signal.
    dry.setParam(0.3f, 0.0f);
    std::vector<float> in(2048), a(2048), b(2048);
    DSP::WhiteNoise noise;
    noise.fill(in.data(), 2048);
    wet.process(a.data(), in.data(), 2048);
    dry.process(b.data(), in.data(), 2048);
    // At mix 1 the output a is 2 y, so y = a / 2 and the 1.2 y in b equals 0.6 a. Subtracting the
    // 0.4 x of dry input must leave exactly that part.
    for (int i = 0; i < 2048; ++i) EXPECT_NEAR(b[i] - 0.4f * in[i], 0.6f * a[i], 1e-5f) << i;
}

TEST(DCBlockingFilter, RemovesAnOffsetAndKeepsTheSignal) {
    DSP::DCBlockingFilter filter;
    // A step decays by R = 1 - 2 pi 20 / 48000 (about 0.99738) per sample.
    std::vector<float> ones(8, 1.0f), out(8);
    filter.process(out.data(), ones.data(), 8, 48000.0f, 20.0f);
    const float r = 1.0f - 6.2831855f * 20.0f / 48000.0f;
    // Starts at 1 because the first output is the step itself; from then on the input difference
    // is 0 and only R times the previous output remains.
    for (int i = 1; i < 8; ++i) EXPECT_NEAR(out[i], out[i - 1] * r, 1e-6f) << i;

    filter.reset();
    std::vector<float> signal(48000);
    for (std::size_t i = 0; i < signal.size(); ++i)
        signal[i] = 0.5f + 0.25f * float(std::sin(2.0 * 3.141592653589793 * 440.0 * double(i) / SAMPLE_RATE));
    filter.process(signal.data(), signal.data(), 48000, 48000.0f, 20.0f);
    // Skips the first half second, in which the offset's step dies away. The remaining 24000
    // samples hold exactly 220 periods of 440 Hz, so the sine adds nothing to the mean.
    const std::span<const float> settled(signal.data() + 24000, 24000);
    EXPECT_NEAR(Sound::mean(settled), 0.0f, 1e-3f);
    EXPECT_NEAR(Sound::peak(settled), 0.25f, 0.005f);
}

TEST(DCBlockingFilter, SampleRateZeroPassesTheBlockThrough) {
    DSP::DCBlockingFilter filter;
    std::vector<float> in{0.5f, -0.25f, 1.0f}, out(3);
    // R contains cutoff / sampleRate, which has no usable value at rate 0, so the block has to
    // come out unchanged.
    filter.process(out.data(), in.data(), 3, 0.0f, 20.0f);
    EXPECT_EQ(out, in);
}

// y = x - x[n-1] + R y[n-1] never exceeds twice the input's peak while R stays in 0..1; a
// cutoff above sampleRate / pi (still below Nyquist), a negative one or a very low sample rate
// would put the pole outside the unit circle.
TEST(DCBlockingFilter, EveryCutoffAndRateStaysWithinTwiceTheInputPeak) {
    struct Setting {
        float sampleRate, cutoffHz;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // 48000 / pi is about 15279 Hz. At 16000 Hz an unlimited R would be 1 - 2.094 = -1.094, at -20
    // Hz about 1.0026, and at a rate of 10 Hz with a 20 Hz cutoff about -11.6. Cutoff 0 gives R =
    // 1, the edge of the allowed range.
    for (const auto [rate, cutoff] : {Setting{48000.0f, 16000.0f},
                                      {48000.0f, 24000.0f},
                                      {48000.0f, 1e9f},
                                      {48000.0f, -20.0f},
                                      {48000.0f, nan},
                                      {10.0f, 20.0f},
                                      {48000.0f, 0.0f}}) {
        DSP::DCBlockingFilter filter;
        std::vector<float> block(4800);
        DSP::WhiteNoise noise;
        float peak = 0.0f;
        // The same filter runs through all ten blocks, so slow growth has 48000 samples in which
        // to show.
        for (int b = 0; b < 10; ++b) {
            noise.fill(block.data(), unsigned(block.size()));
            filter.process(block.data(), block.data(), unsigned(block.size()), rate, cutoff);
            ASSERT_TRUE(Sound::allFinite(block)) << rate << " Hz, cutoff " << cutoff << ", block " << b;
            peak = std::max(peak, Sound::peak(block));
        }
        // With R in 0..1 the output is the input minus a weighted sum of earlier inputs whose
        // weights (1 - R) R^k add up to at most 1, hence twice the input's peak. The limit of 2
        // assumes noise within -1..1.
        EXPECT_LE(peak, 2.0f) << rate << " Hz, cutoff " << cutoff;
    }
}

TEST(OnePoleLpf, DampingLawKeepsTheLoopStable) {
    PerSampleDSP::OnePoleLpf lowPass;
    EXPECT_FLOAT_EQ(lowPass.coefficient(), 0.19f);
    lowPass.setFrequency(1.0f);
    // These steps build on each other: frequency 1 passes the sample through and leaves 0.75 as
    // the state, and frequency 0 then returns that state and ignores the -5.
    EXPECT_EQ(lowPass.process(0.75f), 0.75f);
    lowPass.setFrequency(0.0f);
    EXPECT_EQ(lowPass.process(-5.0f), 0.75f);
    for (float f : {-1.0f, 2.0f}) {
        lowPass.setFrequency(f);
        EXPECT_GE(lowPass.coefficient(), 0.0f);
        EXPECT_LE(lowPass.coefficient(), 1.0f);
    }
}

}  // namespace
