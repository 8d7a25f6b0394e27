// The instrument at every rate a host may run it: the pitch of a note is right and the output
// finite and present.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/Sound.hpp"
#include "tests/validation/HostSession.hpp"
#include "tests/validation/ValidationTest.hpp"

namespace Drevik::Validation {
namespace {

using namespace Drevik::Test;

class SampleRates : public ValidationTest, public ::testing::WithParamInterface<double> {};

TEST_P(SampleRates, ANoteHasItsPitchAndTheOutputStaysFinite) {
    const double rate = GetParam();
    SCOPED_TRACE(std::to_string(rate) + " Hz");
    const auto instrument = Instrument::load();
    useSteadyTone(*instrument);
    HostSession host(instrument->sharedUnit(), rate, 512);
    // MIDI note 69 is the A at 440 Hz, which is where the expected frequency in the pitch checks
    // comes from.
    host.noteOn(69, 100);
    host.renderSeconds(0.7, 512);

    for (int channel = 0; channel < 2; ++channel) {
        const std::vector<float>& all = host.output().channel(channel);
        EXPECT_TRUE(allFinite(all)) << "channel " << channel;
        // Measuring starts 0.3 s in, so the note's onset does not disturb the level or the pitch.
        const std::vector<float> sustain = host.output().slice(channel, host.framesOf(0.3), host.framesOf(0.4));
        // Zeros are finite too, so without this floor a silent instrument would pass the check
        // above.
        EXPECT_GT(toDecibels(rms(sustain)), -40.0) << "channel " << channel;
        // Two cents at 440 Hz is about 0.5 Hz. The spectral peak below is a second, independent
        // estimate, allowed three cents.
        EXPECT_NEAR(centsBetween(zeroCrossingFrequency(sustain, rate), 440.0), 0.0, 2.0) << "channel " << channel;
        EXPECT_NEAR(centsBetween(peakFrequency(sustain, rate, 100.0, 1000.0), 440.0), 0.0, 3.0)
            << "channel " << channel;
    }
}

// Test names may hold only letters, digits and underscores, so the rate is cut to a whole number:
// 22050.0 gives 22050Hz.
INSTANTIATE_TEST_SUITE_P(HostRates, SampleRates,
                         ::testing::Values(22050.0, 44100.0, 48000.0, 88200.0, 96000.0, 192000.0),
                         [](const auto& info) { return std::to_string(int(info.param)) + "Hz"; });

}  // namespace
}  // namespace Drevik::Validation
