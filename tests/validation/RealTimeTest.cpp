// The render call as a real-time callback: in steady state, whatever a host sends with it (notes
// beyond the polyphony, controllers, pitch bend, automation at the start of and inside calls, a
// moving transport, the arpeggiator), it allocates nothing and reads or writes no file. What the
// instrument still allocates or reads there by design is measured and printed.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <iostream>
#include <optional>
#include <string>

#include "platform/foundation/NSRunLoop.hpp"
#include "tests/support/AllocationCount.hpp"
#include "tests/support/ThreadIoCount.hpp"
#include "tests/validation/HostSession.hpp"
#include "tests/validation/ValidationTest.hpp"

namespace Drevik::Validation {
namespace {

using AudioUnit::AUAudioFrameCount;
using Drevik::Test::AllocationTally;
using Drevik::Test::threadAllocations;
using Drevik::Test::ThreadIoCount;

// What the render calls of one stretch of a session cost the render thread.
struct RenderCost {
    long heapAllocations = 0;
    long operatorNews = 0;
    long readsAndWrites = 0;
    std::string firstOffender;  // the first call that allocated or did I/O
};

// Drives a session call by call; only the render calls themselves are counted (scheduling events,
// collecting nothing, and the main run loop between calls are the host's own business).
class CountingHost {
public:
    CountingHost(const Instrument& instrument, double rate, AUAudioFrameCount maximumFrames)
        : session(instrument.sharedUnit(), rate, maximumFrames) {}

    void renderCall(AUAudioFrameCount frames, const std::string& what) {
        std::optional<Drevik::Test::AllocationStackPrinter> printer;
        if (counting_ && std::getenv("DREVIK_SHOW_ALLOCATIONS")) printer.emplace(4);
        const AllocationTally before = threadAllocations();
        const long readsBefore = io_.callsSinceStart();
        const auto status = session.renderer().render(frames);
        printer.reset();
        const long reads = io_.callsSinceStart() - readsBefore;
        const AllocationTally allocated = threadAllocations() - before;
        EXPECT_EQ(status, AudioUnit::noErr) << what;
        cost.heapAllocations += allocated.heap;
        cost.operatorNews += allocated.operatorNew;
        cost.readsAndWrites += reads;
        if ((allocated.heap > 0 || reads > 0) && cost.firstOffender.empty()) {
            cost.firstOffender = what + " (" + std::to_string(allocated.heap) + " allocations, " +
                                 std::to_string(reads) + " reads or writes)";
        }
        Foundation::NSRunLoop::mainRunLoop().advance(double(frames) / session.sampleRate());
    }

    // What was spent so far is forgotten; from now on, with DREVIK_SHOW_ALLOCATIONS set in the
    // environment, each allocation prints its stack (the printing's own writes then count too).
    void startCounting() {
        cost = {};
        counting_ = true;
    }

    HostSession session;
    RenderCost cost;

private:
    ThreadIoCount io_;
    bool counting_ = false;
};

// A bar of playing at the call size given: chords beyond the polyphony (voices stolen), the hold
// pedal, the modulation wheel, pitch bend and pressure at every call, and host automation of a
// few continuous parameters at the start of every call and inside it.
void playBar(CountingHost& host, const std::vector<AudioUnit::AUParameterAddress>& automated, int bar,
             AUAudioFrameCount frames) {
    HostSession& session = host.session;
    const int calls = int(std::max(12000u / frames, 8u));  // a quarter of a second at 48 kHz
    for (int call = 0; call < calls; ++call) {
        if (call % 8 == 0) {
            for (int voice = 0; voice < 10; ++voice)
                session.noteOn(36 + (bar * 5 + call + voice * 7) % 60, 40 + voice * 8, AUAudioFrameCount(voice * 3));
        }
        if (call % 8 == 5) {
            for (int voice = 0; voice < 10; ++voice)
                session.noteOff(36 + (bar * 5 + call - 5 + voice * 7) % 60, AUAudioFrameCount(voice));
        }
        session.midi(0xB0, 64, call % 16 < 8 ? 127 : 0);
        session.midi(0xB0, 1, std::uint8_t(call % 128), frames / 3);
        session.midi(0xE0, 0, std::uint8_t((call * 9) % 128), frames / 2);
        session.midi(0xD0, std::uint8_t(call % 128), 0, frames - 1);
        for (std::size_t index = 0; index < automated.size(); ++index) {
            const float value = float((call + int(index) * 13) % 32) / 31.0f;
            session.parameter(automated[index], value);
            session.parameter(automated[index], 1.0f - value, frames / 2 + AUAudioFrameCount(index));
        }
        host.renderCall(frames, "bar " + std::to_string(bar) + ", call " + std::to_string(call) + " of " +
                                    std::to_string(frames) + " frames");
    }
}

std::vector<AudioUnit::AUParameterAddress> continuousParameters() {
    std::vector<AudioUnit::AUParameterAddress> found;
    for (const HostParameterCase& parameter : instrumentParameters()) {
        if (parameter.continuous && found.size() < 12) found.push_back(parameter.address);
    }
    return found;
}

class RealTime : public ValidationTest {
protected:
    void SetUp() override { ASSERT_TRUE(ThreadIoCount().available()) << "the kernel keeps no read count per thread"; }

    const std::unique_ptr<Instrument> instrument = Instrument::load();
};

class SteadyPlaying : public RealTime, public ::testing::WithParamInterface<AUAudioFrameCount> {};

TEST_P(SteadyPlaying, AllocatesNothingAndReadsNoFile) {
    const AUAudioFrameCount frames = GetParam();
    CountingHost host(*instrument, 48000.0, 1024);
    host.session.renderer().setTempo(128.0);
    host.session.renderer().setPlaying(true);
    const auto automated = continuousParameters();
    playBar(host, automated, 0, frames);  // warming up: whatever is made on first use
    host.startCounting();
    playBar(host, automated, 1, frames);
    EXPECT_EQ(host.cost.heapAllocations, 0) << "first at " << host.cost.firstOffender;
    EXPECT_EQ(host.cost.readsAndWrites, 0) << "first at " << host.cost.firstOffender;
}

INSTANTIATE_TEST_SUITE_P(HostCalls, SteadyPlaying, ::testing::Values(64u, 256u, 1024u),
                         [](const auto& info) { return "Frames_" + std::to_string(info.param); });

TEST_F(RealTime, TheArpeggiatorOnTheHostTransportAllocatesNothing) {
    CountingHost host(*instrument, 48000.0, 512);
    host.session.renderer().setTempo(140.0);
    host.session.renderer().setPlaying(true);
    setHostValue(instrument->unit(), "COMMON_ARPEGGIATOR", 1.0f);
    playBar(host, {}, 0, 512);
    host.startCounting();
    for (int bar = 1; bar <= 4; ++bar) playBar(host, {}, bar, 512);
    EXPECT_EQ(host.cost.heapAllocations, 0) << "first at " << host.cost.firstOffender;
    EXPECT_EQ(host.cost.readsAndWrites, 0) << "first at " << host.cost.firstOffender;
}

// A host may give any maximum; calls of that length allocate nothing either.
TEST_F(RealTime, TheLongestCallsTheHostAllowsAllocateNothing) {
    CountingHost host(*instrument, 48000.0, 8192);
    playBar(host, continuousParameters(), 0, 8192);
    host.startCounting();
    playBar(host, continuousParameters(), 1, 8192);
    for (const int note : {48, 55, 60, 64}) host.session.noteOn(note);
    host.renderCall(8192, "held notes");
    for (int call = 0; call < 4; ++call) host.renderCall(8192, "a whole call of 8192 frames in one slice");
    EXPECT_EQ(host.cost.heapAllocations, 0) << "first at " << host.cost.firstOffender;
}

// What still allocates or reads on the render thread, as the instrument is made: each case in one
// call of its own after steady playing, its cost printed (and recorded as a test property).
class ByDesign : public RealTime {
protected:
    // The cost of one 256-frame call with what `before` schedules, notes held.
    RenderCost costOf(const std::string& what, const std::function<void(HostSession&)>& before) {
        CountingHost host(*instrument, 48000.0, 1024);
        playBar(host, {}, 0, 256);
        for (const int note : {48, 55, 60}) host.session.noteOn(note);
        host.renderCall(256, "notes held");
        host.startCounting();
        before(host.session);
        host.renderCall(256, what);
        std::cout << "render thread, " << what << ": " << host.cost.heapAllocations << " allocations ("
                  << host.cost.operatorNews << " through operator new), " << host.cost.readsAndWrites
                  << " reads or writes" << std::endl;
        RecordProperty(what, std::to_string(host.cost.heapAllocations) + " allocations, " +
                                 std::to_string(host.cost.readsAndWrites) + " reads or writes");
        return host.cost;
    }
};

TEST_F(ByDesign, ATypeChangeBuildsTheNewImplementation) {
    const auto type = hostParameter(instrument->unit(), "OSC_1_TYPE").address();
    const RenderCost cost = costOf("an oscillator type change", [&](HostSession& session) {
        session.parameter(type, hostValueOf(*instrument, "OSC_1_TYPE", 3.0f));
    });
    // Its writes, if any, are the behaviour sanitizer's own: it probes an object of a type it has
    // not met yet through a pipe.
    EXPECT_GT(cost.heapAllocations, 0);
}

TEST_F(ByDesign, TheFirstStruckStringNoteLoadsItsSamples) {
    const auto type = hostParameter(instrument->unit(), "OSC_1_TYPE").address();
    const RenderCost cost = costOf("the first note of the struck-string type", [&](HostSession& session) {
        session.parameter(type, hostValueOf(*instrument, "OSC_1_TYPE", 19.0f));
        session.noteOn(72, 100, 10);
    });
    EXPECT_GT(cost.readsAndWrites, 0) << "the samples were read elsewhere";
}

TEST_F(ByDesign, AProgramChangeIsPostedToTheMainQueue) {
    const RenderCost cost = costOf("a program change", [](HostSession& session) { session.midi(0xC0, 5, 0); });
    EXPECT_LE(cost.heapAllocations, 4);
    EXPECT_EQ(cost.readsAndWrites, 0);
}

TEST_F(ByDesign, MoreMidiInOneSliceThanAQueueNodeHolds) {
    const RenderCost cost = costOf("64 MIDI messages at one frame", [](HostSession& session) {
        for (int message = 0; message < 64; ++message) session.midi(0xB0, 1, std::uint8_t(message), 100);
    });
    EXPECT_LE(cost.heapAllocations, 8);
    EXPECT_EQ(cost.readsAndWrites, 0);
}

}  // namespace
}  // namespace Drevik::Validation
