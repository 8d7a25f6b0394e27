// Every parameter automated through its whole range while notes play, as hosts send automation:
// once at the start of each call, and sample-accurately inside the calls. The output stays finite
// and bounded, and where the parameter is continuous (a smooth change is asked) it never clicks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "tests/validation/HostSession.hpp"
#include "tests/validation/SoundChecks.hpp"
#include "tests/validation/ValidationTest.hpp"

namespace Drevik::Validation {
namespace {

using AudioUnit::AUAudioFrameCount;

constexpr AUAudioFrameCount CALL = 256;
constexpr int SWEEP_CALLS = 94;  // half a second at 48 kHz: up through the range, then down again

struct Sweep {
    std::string name;
    AUAudioFrameCount spacing;  // frames between automation events
};

class Automation : public ValidationTest, public ::testing::WithParamInterface<std::tuple<HostParameterCase, Sweep>> {};

TEST_P(Automation, SweepsThroughTheRange) {
    const auto& [parameter, sweep] = GetParam();
    SCOPED_TRACE(parameter.identifier + " swept " + sweep.name);
    const auto instrument = Instrument::load();
    useSteadyTone(*instrument);
    HostSession host(instrument->sharedUnit());
    host.parameter(parameter.address, parameter.minimum);
    host.noteOn(57);
    host.noteOn(64, 90);
    host.renderSeconds(0.1);  // the notes settle before the sweep
    const std::size_t sweepStart = host.output().frames();

    const AUAudioFrameCount total = SWEEP_CALLS * CALL;
    for (int call = 0; call < SWEEP_CALLS; ++call) {
        for (AUAudioFrameCount offset = 0; offset < CALL; offset += sweep.spacing) {
            const double position = double(call * CALL + offset) / double(total);  // 0..1 over the sweep
            const double up = 1.0 - std::fabs(1.0 - 2.0 * position);               // 0 -> 1 -> 0
            host.parameter(parameter.address, float(parameter.minimum + (parameter.maximum - parameter.minimum) * up),
                           offset);
        }
        host.renderCall(CALL);
    }
    expectSane(host.output(), parameter.identifier + " swept " + sweep.name);
    if (!parameter.continuous) return;  // a type or a switch may change the sound at once
    for (int channel = 0; channel < 2; ++channel) {
        const std::vector<float> swept = host.output().slice(channel, sweepStart, total);
        const auto click = firstClick(swept);
        EXPECT_FALSE(click.has_value()) << (channel == 0 ? "left" : "right") << " clicks at frame "
                                        << sweepStart + click.value_or(0) << " of the render, " << *click * 100 / total
                                        << "% into the sweep";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Instrument, Automation,
    ::testing::Combine(::testing::ValuesIn(instrumentParameters()),
                       ::testing::Values(Sweep{"AtCallStarts", CALL}, Sweep{"InsideCalls", 16})),
    [](const auto& info) {
        return caseName({std::get<0>(info.param), info.index}) + "_" + std::get<1>(info.param).name;
    });

}  // namespace
}  // namespace Drevik::Validation
