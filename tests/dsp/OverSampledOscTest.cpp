/*
 * Compares the oversampling wrapper with what it is built from. Where the result can be worked out
 * by hand, the tests render the inner oscillator directly, at the raised rate and low-passed where
 * needed, and expect the same samples; hard sync and the FM saw are checked by period and pitch
 * instead.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "dsp/filter/BiquadFilter.hpp"
#include "dsp/osc/tFmOsc.hpp"
#include "dsp/osc/tOverSampledOsc.hpp"
#include "tests/support/Render.hpp"
#include "tests/support/Sound.hpp"

namespace {

using namespace Drevik::DSP::OSC;
using Drevik::Test::render;

TEST(tOverSampledOsc, WithoutOversamplingIsTheInnerOscillator) {
    tOverSampledOsc<SawOsc> oversampled;
    oversampled.setOversampling(0);
    SawOsc plain;
    oversampled.setFrequency(1234.0f);
    plain.setFrequency(1234.0f);
    EXPECT_EQ(render(oversampled, 2048, 48000.0f), render(plain, 2048, 48000.0f));
}

TEST(tOverSampledOsc, RendersFastLowPassesAndKeepsTheFirstOfEachGroup) {
    struct Case {
        int code;
        unsigned factor;
        unsigned block;
    };
    // Codes 1 and 2 mean factors 2 and 4, and 7 still gives 4. Blocks of 100 and of 1 show that
    // the filter's state survives from one block to the next.
    for (Case c : {Case{1, 2, 256}, Case{2, 4, 256}, Case{7, 4, 100}, Case{2, 4, 1}}) {
        tOverSampledOsc<SawOsc> oversampled;
        oversampled.setOversampling(c.code);
        oversampled.setFrequency(3000.0f);
        // By hand: the saw at the raised rate (so its table has twice or four times the
        // harmonics), the biquad, every factor-th sample.
        SawOsc saw;
        saw.setFrequency(3000.0f);
        Drevik::DSP::Filter::BiquadFilter filter;
        filter.setLpfParam(1.0f / float(c.factor), 0.0f);
        const auto out = render(oversampled, 1200, 48000.0f, c.block);
        const auto fast = render(saw, 1200 * c.factor, 48000.0f * float(c.factor), c.block * c.factor);
        std::vector<float> filtered(fast.size());
        // The filter gets the chunks the wrapper would give it: 256 output samples at factor 2
        // make 512 fast ones. 2400 fast samples are four such chunks and a last one of 352, hence
        // the min.
        for (std::size_t i = 0; i < fast.size(); i += c.block * c.factor) {
            const unsigned n = unsigned(std::min<std::size_t>(c.block * c.factor, fast.size() - i));
            filter.process(filtered.data() + i, fast.data() + i, n);
        }
        for (unsigned i = 0; i < out.size(); ++i)
            ASSERT_FLOAT_EQ(out[i], filtered[i * c.factor]) << "code " << c.code << " sample " << i;
    }
}

TEST(tOverSampledOsc, HardSyncedSawKeepsTheMasterPitch) {
    // Master 220 Hz at 44 kHz: 200 output samples, 800 oversampled ones, per period.
    tOverSampledOsc<SawOsc> sync;
    sync.setFrequency(220.0f * 2.37f);
    sync.setSyncFrequency(220.0f);
    const auto out = render(sync, 6000, 44000.0f);
    // Unsynced, a 521.4 Hz saw has 84.4 samples per period and would not repeat after 200. The
    // first 1000 samples are left out so that the start-up has died away.
    for (unsigned i = 1000; i + 200 < out.size(); ++i) ASSERT_NEAR(out[i], out[i + 200], 1e-3f) << i;
    EXPECT_TRUE(Drevik::Test::allFinite(out));
}

TEST(tOverSampledOsc, ForwardsToAnFmSaw) {
    tOverSampledOsc<tFmOsc<SawOsc, SineOsc, 4>> fmSaw;
    fmSaw.setOversampling(1);
    fmSaw.oscillator().setRatio(3.0f);
    fmSaw.oscillator().setLevel(0.3f);
    fmSaw.setFrequency(440.0f);
    const auto out = render(fmSaw, 44100, 44100.0f);
    // The peak search stops at 500 Hz, well below the modulator's 1320 Hz.
    EXPECT_TRUE(Drevik::Test::allFinite(out));
    // The carrier and the modulator at three times it share the fundamental.
    EXPECT_NEAR(Drevik::Test::centsBetween(Drevik::Test::peakFrequency(out, 44100.0, 100.0, 500.0), 440.0), 0.0, 1.0);
}

}  // namespace
