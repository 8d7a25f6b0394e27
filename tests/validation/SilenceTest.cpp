// Silence is exact: an instrument that was given nothing renders zeros, and one that played falls
// back to zeros once its tail has died, without subnormal numbers on the way. (What a long silence
// costs against a busy render is a benchmark: bench_plugin.)
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "tests/validation/HostSession.hpp"
#include "tests/validation/SoundChecks.hpp"
#include "tests/validation/ValidationTest.hpp"

namespace Drevik::Validation {
namespace {

// The frame after which every sample of both channels is exactly zero, or none.
std::optional<std::size_t> silentFrom(const Stereo& output) {
    std::size_t last = 0;
    for (int channel = 0; channel < 2; ++channel) {
        const std::vector<float>& samples = output.channel(channel);
        const auto loud = std::find_if(samples.rbegin(), samples.rend(), [](float sample) { return sample != 0.0f; });
        last = std::max(last, std::size_t(samples.rend() - loud));
    }
    if (last == output.frames()) return std::nullopt;
    return last;
}

class Silence : public ValidationTest {
protected:
    const std::unique_ptr<Instrument> instrument = Instrument::load();
};

TEST_F(Silence, NothingAskedRendersExactZeros) {
    HostSession host(instrument->sharedUnit());
    host.renderSeconds(1.0, 512);
    EXPECT_EQ(silentFrom(host.output()).value_or(1), 0u);
}

// A chord with the tempo delay fed back and the filters resonant, released: a few seconds later
// the output is exact zeros, and stays so.
TEST_F(Silence, TheTailDiesToExactZeros) {
    setHostValue(instrument->unit(), "DELAY_SEND", 1.0f);
    setHostValue(instrument->unit(), "DELAY_FDBK", 0.7f);
    setHostValue(instrument->unit(), "FLT_1_RESONANCE", 0.9f);
    HostSession host(instrument->sharedUnit());
    for (const int note : {40, 52, 59, 64, 71}) host.noteOn(note, 127);
    host.renderSeconds(0.5, 512);
    for (const int note : {40, 52, 59, 64, 71}) host.noteOff(note);
    host.renderSeconds(26.0, 1024);
    expectSane(host.output(), "a released chord through the delay");
    const auto silent = silentFrom(host.output());
    ASSERT_TRUE(silent.has_value()) << "still sounding after 26 s";
    // The echoes fall by about 12 dB a second; some 150 dB down they are gone.
    EXPECT_LT(double(*silent) / host.sampleRate(), 24.0) << "silent only from frame " << *silent;
}

}  // namespace
}  // namespace Drevik::Validation
