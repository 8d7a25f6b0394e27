// What hosts do to a unit's life: allocate, render, reset, deallocate and allocate again at other
// rates and sizes, many times; load and unload it again and again; run two side by side.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/audiounit/AudioUnitError.hpp"
#include "platform/audiounit/HostRenderer.hpp"
#include "platform/foundation/NSRunLoop.hpp"
#include "tests/support/Sound.hpp"
#include "tests/validation/HostSession.hpp"
#include "tests/validation/SoundChecks.hpp"
#include "tests/validation/ValidationTest.hpp"

namespace Drevik::Validation {
namespace {

using namespace AudioUnit;
using namespace Drevik::Test;

// Renders seconds of the unit in calls of `frames`, turning the main run loop, into one channel.
std::vector<float> renderLeft(HostRenderer& host, double seconds, AUAudioFrameCount frames) {
    std::vector<float> left;
    const auto total = std::size_t(seconds * host.sampleRate());
    // Only whole calls are made, so the result can run past the time asked for: 0.1 s at 44100 Hz
    // in calls of 512 takes nine calls and returns 4608 samples.
    while (left.size() < total) {
        EXPECT_EQ(host.render(frames), noErr) << frames << " frames at " << host.sampleRate() << " Hz";
        const auto channel = host.output().channel(0);
        left.insert(left.end(), channel.begin(), channel.end());
        Foundation::NSRunLoop::mainRunLoop().advance(frames / host.sampleRate());
    }
    return left;
}

void expectTone(const std::vector<float>& samples, double rate, double hz, const std::string& when) {
    EXPECT_TRUE(allFinite(samples)) << when;
    // Level and pitch are judged on the second half alone, which keeps the note's onset out of
    // both measurements. The finite check above still covers every sample.
    const std::vector<float> settled(samples.begin() + std::ptrdiff_t(samples.size() / 2), samples.end());
    EXPECT_GT(toDecibels(rms(settled)), -50.0) << when;
    // Five cents at 440 Hz is about 1.3 Hz either way.
    EXPECT_NEAR(centsBetween(zeroCrossingFrequency(settled, rate), hz), 0.0, 5.0) << when;
}

class Lifecycle : public ValidationTest {};

TEST_F(Lifecycle, AllocatesRendersResetsAndDeallocatesAgainAndAgainAtOtherRatesAndSizes) {
    const auto instrument = Instrument::load();
    useSteadyTone(*instrument);
    HostRenderer host(instrument->sharedUnit());
    const std::array<double, 6> rates{44100.0, 96000.0, 22050.0, 48000.0, 192000.0, 88200.0};
    const std::array<AUAudioFrameCount, 4> maxima{512, 4096, 256, 1024};
    for (int cycle = 0; cycle < 8; ++cycle) {
        // The lists have six and four entries, so their pairing first repeats after twelve cycles.
        // Each of the eight cycles gets its own combination: 44100 Hz comes with 512 frames in
        // cycle 0 and with 256 in cycle 6.
        const double rate = rates[cycle % rates.size()];
        const AUAudioFrameCount maximum = maxima[cycle % maxima.size()];
        const std::string when = "cycle " + std::to_string(cycle) + " at " + std::to_string(int(rate)) + " Hz, " +
                                 std::to_string(maximum) + " frames";
        ASSERT_TRUE(host.prepare(rate, maximum)) << when;
        host.scheduleMIDI(0, std::array<std::uint8_t, 3>{0x90, 69, 100});
        expectTone(renderLeft(host, 0.1, maximum), rate, 440.0, when);
        // The reset comes while the note is still held, with no note-off sent. The same note is
        // then struck again and must sound at the same pitch, this time in calls of half the
        // prepared maximum.
        host.unit().reset();
        host.scheduleMIDI(0, std::array<std::uint8_t, 3>{0x90, 69, 100});
        expectTone(renderLeft(host, 0.1, maximum / 2), rate, 440.0, "after a reset, " + when);
        host.scheduleMIDI(0, std::array<std::uint8_t, 3>{0x80, 69, 0});
        EXPECT_EQ(host.render(maximum), noErr) << when;
        host.deallocate();
        // A deallocated unit has to refuse with this exact error. The next cycle prepares the same
        // host and unit again, so the refusal must not be permanent.
        EXPECT_EQ(host.render(64), kAudioUnitErr_Uninitialized) << "rendering after deallocation, " << when;
    }
}

TEST_F(Lifecycle, LoadsAndUnloadsManyTimes) {
    for (int round = 0; round < 5; ++round) {
        const auto instrument = Instrument::load();
        // Declared after the instrument, the session is destroyed before it at the end of each
        // round.
        HostSession host(instrument->sharedUnit(), round % 2 == 0 ? 44100.0 : 48000.0, 512);
        host.noteOn(60);
        host.renderSeconds(0.05);
        expectSane(host.output(), "round " + std::to_string(round));
    }
}

// Each instance hears only its own notes and parameters: the first one renders, sample for
// sample, what it renders alone.
TEST_F(Lifecycle, TwoInstancesSideBySideRenderIndependently) {
    auto play = [](HostSession& host, int note) {
        host.noteOn(note);
        // The offset counts from the start of the next render, so with 256-frame calls the release
        // falls 40 frames into the 36th call.
        host.noteOff(note, 9000);
    };
    Stereo alone;
    {
        // The inner scope destroys this instrument before the pair is loaded, so the reference is
        // rendered with neither of them present.
        const auto instrument = Instrument::load();
        useSteadyTone(*instrument);
        HostSession host(instrument->sharedUnit());
        play(host, 57);
        host.render(12000);
        alone = host.output();
    }
    const auto first = Instrument::load();
    const auto second = Instrument::load();
    useSteadyTone(*first);
    useSteadyTone(*second);
    // The second instance differs in parameter, rate, maximum block and note, so state shared
    // between the two would be likely to show in the first one's samples.
    setHostValue(second->unit(), "OSC_1_P1", 0.8f);
    HostSession firstHost(first->sharedUnit());
    HostSession secondHost(second->sharedUnit(), 44100.0, 512);
    play(firstHost, 57);
    play(secondHost, 69);
    for (int call = 0; call < 40; ++call) {
        firstHost.renderCall(256);
        secondHost.renderCall(call % 2 == 0 ? 512 : 100);
        if (call == 20) setHostValue(second->unit(), "COMMON_VOLUME", 0.1f);
    }
    // The remaining 1760 frames go out as six calls of 256 and one of 224, the same division as
    // the 12000-frame reference. Keep the two alike, because the comparison below is exact and has
    // no tolerance for block-dependent differences.
    firstHost.render(12000 - firstHost.output().frames());  // 40 calls were 10240 frames
    EXPECT_EQ(firstHost.output().left, alone.left);
    EXPECT_EQ(firstHost.output().right, alone.right);
    // Note 57 is 220 Hz. The slice covers frames 4800 to 8895, past the onset and just before the
    // release at 9000.
    EXPECT_NEAR(centsBetween(zeroCrossingFrequency(firstHost.output().slice(0, 4800, 4096), 48000.0), 220.0), 0.0, 2.0);
    expectSane(secondHost.output(), "the second instance");
}

}  // namespace
}  // namespace Drevik::Validation
