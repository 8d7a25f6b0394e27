/*
 * Checks how an audio unit renders, both through its render block called directly and through a
 * HostRenderer that plays the host. A test schedules events or hands in buffers and renders; the
 * RecordingUnit logs the calls that reach it and writes a running sample count as output, so the
 * log and the samples show what arrived and where. Rendering needs allocated resources, which the
 * direct tests request themselves and the host tests obtain through prepare. The host advances its
 * own sample time with every successful call, and later expectations build on that position.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/audiounit/AURenderEventList.hpp"
#include "platform/audiounit/HostRenderer.hpp"
#include "platform/foundation/Dispatch.hpp"
#include "platform/foundation/NSRunLoop.hpp"
#include "platform/foundation/NSThread.hpp"
#include "tests/platform/RecordingUnit.hpp"

namespace Drevik::AudioUnit {
namespace {

using Test::RecordingUnit;

TEST(AudioUnitStatusTest, CodesHaveTheInterfacesNumbers) {
    // The numbers are written out as literals so that a changed constant cannot agree with itself.
    // Hosts see these values, so they must not shift.
    const std::vector<std::pair<OSStatus, OSStatus>> codes = {
        {noErr, 0},
        {kAudio_ParamError, -50},
        {kAudioUnitErr_InvalidProperty, -10879},
        {kAudioUnitErr_InvalidParameter, -10878},
        {kAudioUnitErr_InvalidElement, -10877},
        {kAudioUnitErr_NoConnection, -10876},
        {kAudioUnitErr_FailedInitialization, -10875},
        {kAudioUnitErr_TooManyFramesToProcess, -10874},
        {kAudioUnitErr_FormatNotSupported, -10868},
        {kAudioUnitErr_Uninitialized, -10867},
        {kAudioUnitErr_PropertyNotWritable, -10865},
        {kAudioUnitErr_InvalidPropertyValue, -10851},
        {kAudioUnitErr_Initialized, -10849},
    };
    for (const auto& [code, number] : codes) EXPECT_EQ(code, number);
    EXPECT_EQ(kAudioUnitType_MusicDevice, 0x61756d75u);  // 'aumu'
    // As a signed 64-bit number this is -4294967296. The base is far below any real sample time,
    // so a small offset can be added to it and still be told from a position on the timeline.
    EXPECT_EQ(AUEventSampleTimeImmediate, AUEventSampleTime(0xffffffff00000000ULL));
}

// GoogleTest builds a new fixture for every test, so each one starts with a fresh unit without
// render resources and with empty host buffers.
class AudioUnitRenderTest : public ::testing::Test {
protected:
    // A render call with the host's own buffers, filled with a marker beforehand.
    AUAudioUnitStatus renderDirectly(AUAudioFrameCount frames, Float64 sampleTime = 0.0) {
        // Refills the buffers on every call. At 2048 samples they are longer than any frame count
        // used here, so a write past the requested frames lands on a marker and can be noticed.
        for (AUAudioChannelCount channel = 0; channel < 2; ++channel) {
            hostSamples[channel].assign(2048, -1.0f);
            // The pointer is taken after assign, which may move the storage. The size is in bytes
            // for one channel: 256 frames make 1024.
            list.mBuffers[channel] = AudioBuffer{1, UInt32(frames * sizeof(float)), hostSamples[channel].data()};
        }
        list.mNumberBuffers = 2;
        // Only the sample time is flagged as valid; the host time of zero carries no meaning.
        const AudioTimeStamp timestamp{sampleTime, 0, kAudioTimeStampSampleTimeValid};
        AudioUnitRenderActionFlags flags = 0;
        return unit->renderBlock()(&flags, &timestamp, frames, 0, &list, {});
    }
    // Looks at the whole buffer, not just the requested frames. It is also true while the buffers
    // are still empty, so it proves something only after renderDirectly has run.
    bool hostBuffersUntouched() const {
        for (const auto& channel : hostSamples) {
            for (float sample : channel) {
                if (sample != -1.0f) return false;
            }
        }
        return true;
    }

    std::shared_ptr<RecordingUnit> unit = std::make_shared<RecordingUnit>();
    std::vector<float> hostSamples[2];
    // Has no useful content until renderDirectly has filled it. The direct block calls in the next
    // test reuse what the preceding helper call left here.
    AudioBufferList list;
};

// Walks one unit through its life: not allocated, allocated with a limit, given bad arguments,
// rendering, and released again. The final refusal shows that release brings back the first state.
TEST_F(AudioUnitRenderTest, RefusedCallsReturnTheirStatusAndTouchNoBuffer) {
    EXPECT_EQ(renderDirectly(64), kAudioUnitErr_Uninitialized);
    EXPECT_TRUE(hostBuffersUntouched());

    // The limit has to be set before allocation, since an allocated unit refuses to change it.
    ASSERT_TRUE(unit->setMaximumFramesToRender(256));
    ASSERT_TRUE(unit->allocateRenderResourcesAndReturnError(nullptr));
    // One frame over the limit of 256. The call with exactly 256 further down succeeds, which
    // fixes the boundary from both sides.
    EXPECT_EQ(renderDirectly(257), kAudioUnitErr_TooManyFramesToProcess);
    EXPECT_TRUE(hostBuffersUntouched());

    AudioUnitRenderActionFlags flags = 0;
    const AudioTimeStamp timestamp{};
    EXPECT_EQ(unit->renderBlock()(&flags, nullptr, 64, 0, &list, {}), kAudio_ParamError);
    EXPECT_EQ(unit->renderBlock()(&flags, &timestamp, 64, 0, nullptr, {}), kAudio_ParamError);
    // A NaN sample time is refused even though no validity flag is set, so the number is checked
    // regardless of the flags.
    const AudioTimeStamp notANumber{std::numeric_limits<double>::quiet_NaN(), 0, 0};
    EXPECT_EQ(unit->renderBlock()(&flags, &notANumber, 64, 0, &list, {}), kAudio_ParamError);
    // The refusals happen before the unit's own render code, which has logged nothing so far.
    EXPECT_TRUE(unit->calls.empty());

    EXPECT_EQ(renderDirectly(256), noErr);
    // The output counts samples from 0, so frame 255 holds 255. The next element still has the
    // marker, which shows that writing stopped at the requested length.
    EXPECT_EQ(hostSamples[1][255], 255.0f);
    EXPECT_EQ(hostSamples[1][256], -1.0f);

    unit->deallocateRenderResources();
    EXPECT_EQ(renderDirectly(64), kAudioUnitErr_Uninitialized);
}

// The checks depend on order: limits and formats are tried on a free unit, then on an allocated
// one, then on a released one, and the error code tells which rule refused.
TEST_F(AudioUnitRenderTest, FormatAndMaximumFramesChangeOnlyWhileNotAllocated) {
    Foundation::NSError error;
    EXPECT_FALSE(unit->setMaximumFramesToRender(0, &error));
    EXPECT_EQ(error.code, kAudioUnitErr_InvalidPropertyValue);
    // Both ends of the range are refused, and the default is still in force afterwards, so a
    // failed call leaves no partial change.
    EXPECT_FALSE(unit->setMaximumFramesToRender(AUAudioUnit::LARGEST_MAXIMUM_FRAMES_TO_RENDER + 1, &error));
    EXPECT_EQ(unit->maximumFramesToRender(), AUAudioUnit::DEFAULT_MAXIMUM_FRAMES_TO_RENDER);

    const auto format48k = AVAudioFormat::initStandardFormatWithSampleRate(48000.0, 2);
    ASSERT_TRUE(unit->outputBus()->setFormat(*format48k, &error));
    ASSERT_TRUE(unit->allocateRenderResourcesAndReturnError(&error));
    EXPECT_FALSE(unit->setMaximumFramesToRender(1024, &error));
    EXPECT_EQ(error.code, kAudioUnitErr_Initialized);
    const auto format96k = AVAudioFormat::initStandardFormatWithSampleRate(96000.0, 2);
    EXPECT_FALSE(unit->outputBus()->setFormat(*format96k, &error));
    EXPECT_EQ(error.code, kAudioUnitErr_Initialized);
    // The refused 96 kHz format has not replaced the one set before allocation.
    EXPECT_EQ(unit->outputBus()->format().sampleRate(), 48000.0);
    unit->deallocateRenderResources();

    // The unit is released by now, so the refusal of three channels comes from the channel limit
    // and not from the allocated state.
    unit->outputBus()->setMaximumChannelCount(2);
    EXPECT_FALSE(unit->outputBus()->setFormat(*AVAudioFormat::initStandardFormatWithSampleRate(48000.0, 3), &error));
    EXPECT_EQ(error.code, kAudioUnitErr_FormatNotSupported);
    EXPECT_EQ(error.domain, Foundation::NSOSStatusErrorDomain);

    // NaN fails every ordered comparison, so a test for rates at or below zero would not catch it;
    // it needs its own entry, as infinity does.
    for (double rate :
         {0.0, -44100.0, std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_FALSE(AVAudioFormat::initStandardFormatWithSampleRate(rate, 2)) << rate;
    }
    EXPECT_FALSE(AVAudioFormat::initStandardFormatWithSampleRate(44100.0, 0));
    EXPECT_FALSE(AVAudioFormat::initStandardFormatWithSampleRate(44100.0, AVAudioFormat::MAXIMUM_CHANNELS + 1));
    EXPECT_EQ(unit->outputBus()->busType(), AUAudioUnitBusType::Output);
    EXPECT_EQ(unit->outputBus()->ownerAudioUnit(), unit.get());
    // The unit has a single output bus, and an index past it gives null.
    EXPECT_EQ(unit->outputBusses()->objectAtIndexedSubscript(1), nullptr);
}

// Events go in out of order and must come out by time, split at the call boundaries 256 and 512.
// Entries with equal times keep the order in which they were scheduled.
TEST_F(AudioUnitRenderTest, ScheduledEventsArriveSortedInTheCallThatContainsThem) {
    HostRenderer host(unit);
    ASSERT_TRUE(host.prepare(44100.0, 256));
    const std::uint8_t noteOn[] = {0x90, 60, 100};
    const std::uint8_t noteOff[] = {0x80, 60, 0};
    host.scheduleParameter(64, 1100, 0.5f);
    host.scheduleMIDI(0, noteOn);
    host.scheduleMIDI(300, noteOff);             // the next call
    host.scheduleParameter(64, 2001, 1.0f, 32);  // same time: after the first, as a ramp
    // An immediate time counts from the start of the next call, here 0, so the event lands at 10,
    // between those at 0 and 64.
    unit->scheduleMIDIEventBlock()(AUEventSampleTimeImmediate + 10, 0, 3, noteOff);
    // Messages of four bytes and of zero bytes are dropped. Both were meant for time 20, yet the
    // first call holds just the events at 0, 10, 64 and 64.
    const std::uint8_t tooLong[] = {0xF0, 1, 2, 0xF7};
    unit->scheduleMIDIEventBlock()(20, 0, 4, tooLong);
    unit->scheduleMIDIEventBlock()(20, 0, 0, tooLong);

    ASSERT_EQ(host.render(256), noErr);
    ASSERT_EQ(unit->calls.size(), 1u);
    const auto& first = unit->calls[0].events;
    ASSERT_EQ(first.size(), 4u);
    EXPECT_EQ(first[0].time, 0);
    EXPECT_EQ(first[0].midi, (std::vector<std::uint8_t>{0x90, 60, 100}));
    EXPECT_EQ(first[1].time, 10);
    EXPECT_EQ(first[1].type, AURenderEventType::MIDI);
    EXPECT_EQ(first[2].time, 64);
    EXPECT_EQ(first[2].type, AURenderEventType::Parameter);
    EXPECT_EQ(first[2].address, 1100u);
    EXPECT_EQ(first[3].type, AURenderEventType::ParameterRamp);
    EXPECT_EQ(first[3].ramp, 32u);
    EXPECT_EQ(first[3].value, 1.0f);

    // A late event (before the call's start) comes first in the next call.
    unit->scheduleMIDIEventBlock()(100, 0, 3, noteOn);
    ASSERT_EQ(host.render(256), noErr);
    const auto& second = unit->calls[1].events;
    ASSERT_EQ(second.size(), 2u);
    EXPECT_EQ(second[0].time, 100);
    EXPECT_EQ(second[1].time, 300);
    EXPECT_EQ(second[1].midi, (std::vector<std::uint8_t>{0x80, 60, 0}));

    // The third call starts at 512 after two of 256 frames. Its empty list shows that delivered
    // events are not repeated.
    ASSERT_EQ(host.render(128), noErr);
    EXPECT_TRUE(unit->calls[2].events.empty());
    EXPECT_EQ(unit->calls[2].sampleTime, 512.0);
}

// A call of 256 frames holds the events up to its last frame, 255, and not the one at 256.
TEST_F(AudioUnitRenderTest, AnEventOnTheLastFrameBelongsToTheCallAndOnePastItToTheNext) {
    HostRenderer host(unit);
    ASSERT_TRUE(host.prepare(44100.0, 256));
    const std::uint8_t noteOn[] = {0x90, 60, 100};
    const std::uint8_t noteOff[] = {0x80, 60, 0};
    // Scheduled with the later event first, so order of arrival alone could not give the expected
    // result.
    host.scheduleMIDI(256, noteOff);
    host.scheduleMIDI(255, noteOn);
    ASSERT_EQ(host.render(256), noErr);
    ASSERT_EQ(host.render(256), noErr);
    ASSERT_EQ(unit->calls.size(), 2u);
    ASSERT_EQ(unit->calls[0].events.size(), 1u);
    EXPECT_EQ(unit->calls[0].events[0].time, 255);
    EXPECT_EQ(unit->calls[0].events[0].midi, (std::vector<std::uint8_t>{0x90, 60, 100}));
    ASSERT_EQ(unit->calls[1].events.size(), 1u);
    EXPECT_EQ(unit->calls[1].events[0].time, 256);
    EXPECT_EQ(unit->calls[1].events[0].midi, (std::vector<std::uint8_t>{0x80, 60, 0}));
}

// The address of each event is its insertion index, which makes ties visible: the three events at
// time 50 were added as 0, 2 and 8 and must appear in that order. Ten events go into a list
// constructed with 8, and all ten must survive.
TEST_F(AudioUnitRenderTest, EventListOrdersManyEventsStablyWithoutLosingAny) {
    AURenderEventList events(8);
    const std::vector<AUEventSampleTime> times = {50, 3, 50, 0, 7, 3, 99, 0, 50, 12};
    for (std::size_t i = 0; i < times.size(); ++i) events.addParameter(times[i], i, 0.0f);
    std::vector<std::pair<AUEventSampleTime, AUParameterAddress>> linked;
    // The links are followed until null, which is also what link returns for an empty list, so the
    // loop needs no special case.
    for (const AURenderEvent* event = events.link(); event != nullptr; event = event->head.next) {
        linked.emplace_back(event->head.eventSampleTime, event->parameter.parameterAddress);
    }
    const std::vector<std::pair<AUEventSampleTime, AUParameterAddress>> expected = {
        {0, 3}, {0, 7}, {3, 1}, {3, 5}, {7, 4}, {12, 9}, {50, 0}, {50, 2}, {50, 8}, {99, 6}};
    EXPECT_EQ(linked, expected);
    events.clear();
    EXPECT_EQ(events.link(), nullptr);
}

TEST_F(AudioUnitRenderTest, HostBuffersOrTheUnitsOwnBuffersCarryTheOutput) {
    HostRenderer host(unit);
    ASSERT_TRUE(host.prepare(48000.0, 512));
    ASSERT_EQ(host.render(100), noErr);
    ASSERT_EQ(host.output().channel(1).size(), 100u);
    EXPECT_EQ(host.output().channel(1)[99], 99.0f);
    // By default the samples land in memory of the host's side; the pointer differs from the
    // unit's own buffer.
    EXPECT_NE(host.output().channel(1).data(), unit->ownChannel(1));

    host.setRendersInPlace(true);
    ASSERT_EQ(host.render(50), noErr);
    ASSERT_EQ(host.output().channel(0).size(), 50u);
    EXPECT_EQ(host.output().channel(0).data(), unit->ownChannel(0));
    // Sample 0 of this call holds 100 because the earlier call used up 0 to 99.
    EXPECT_EQ(host.output().channel(0)[0], 100.0f);

    EXPECT_EQ(host.render(513), kAudioUnitErr_TooManyFramesToProcess);
    // The position is 100 plus 50; the refused call of 513 frames has not moved it.
    EXPECT_EQ(host.sampleTime(), 150);
    EXPECT_EQ(unit->outputBus()->format().sampleRate(), 48000.0);
}

// One call of 4410 frames at 44100 Hz lasts a tenth of a second, so the loop counts below read
// directly as time.
TEST_F(AudioUnitRenderTest, HostTimelineAnswersTheContextBlocks) {
    HostRenderer host(unit);
    ASSERT_TRUE(host.prepare(44100.0, 4410));
    host.setTempo(90.0);
    host.setTimeSignature(3.0, 4);

    struct Context {
        double tempo = 0, numerator = 0, beat = 0, downbeat = 0;
        NSInteger denominator = 0, toNextBeat = 0;
        bool answered = false;
    };
    const auto context = [&] {
        Context c;
        c.answered =
            unit->musicalContextBlock()(&c.tempo, &c.numerator, &c.denominator, &c.beat, &c.toNextBeat, &c.downbeat);
        return c;
    };
    const auto transport = [&](double* position) {
        AUHostTransportStateFlags flags = 0;
        unit->transportStateBlock()(&flags, position, nullptr, nullptr);
        return flags;
    };

    double position = -1.0;
    EXPECT_EQ(transport(&position), 0u);  // stopped
    for (int i = 0; i < 10; ++i) ASSERT_EQ(host.render(4410), noErr);
    EXPECT_EQ(context().beat, 0.0);  // a stopped transport stays where it is

    host.setPlaying(true);
    // Starting raises the changed flag for one reading. The second query, without a render in
    // between, reports only that the transport moves.
    EXPECT_EQ(transport(&position), AUHostTransportStateMoving | AUHostTransportStateChanged);
    EXPECT_EQ(transport(&position), AUHostTransportStateMoving);
    for (int i = 0; i < 15; ++i) ASSERT_EQ(host.render(4410), noErr);  // 1.5 s at 90 BPM
    Context c = context();
    ASSERT_TRUE(c.answered);
    EXPECT_EQ(c.tempo, 90.0);
    EXPECT_EQ(c.numerator, 3.0);
    EXPECT_EQ(c.denominator, 4);
    // 90 BPM is 1.5 beats a second, and 1.5 seconds of that make 2.25 beats.
    EXPECT_NEAR(c.beat, 2.25, 1e-9);
    EXPECT_EQ(c.toNextBeat, 22050);  // three quarters of a beat of 2/3 s: half a second
    EXPECT_EQ(c.downbeat, 0.0);
    transport(&position);
    // 15 calls of 4410 frames. The ten made while stopped do not count.
    EXPECT_EQ(position, 66150.0);
    for (int i = 0; i < 10; ++i) ASSERT_EQ(host.render(4410), noErr);
    // 2.5 seconds are 3.75 beats, past the first bar of three, so the current bar starts at beat
    // 3.
    EXPECT_EQ(context().downbeat, 3.0);

    host.setProvidesMusicalContext(false);
    host.setProvidesTransportState(false);
    EXPECT_FALSE(context().answered);
    // Also shows that a caller may pass null for answers it does not want.
    EXPECT_FALSE(unit->transportStateBlock()(nullptr, nullptr, nullptr, nullptr));
}

TEST_F(AudioUnitRenderTest, RenderThreadPostsRunOnTheMainThread) {
    auto& loop = Foundation::NSRunLoop::mainRunLoop();
    // Runs whatever earlier tests left in the queue, so that it does not mix with the blocks
    // counted here.
    loop.advance(0.0);
    std::atomic<int> ran{0};
    std::atomic<int> offMain{0};
    std::atomic<bool> done{false};
    HostRenderer host(unit);
    ASSERT_TRUE(host.prepare(44100.0, 64));
    // Started after the last assertion that can leave the test, because destroying a joinable
    // thread ends the program.
    std::thread renderThread([&] {
        for (int block = 0; block < 200; ++block) {
            // A failed render ends the loop but still reaches the done flag, so the main thread is
            // not left waiting; the count of 200 then reports the failure.
            if (host.render(64) != noErr) break;
            Foundation::dispatch_async(Foundation::dispatch_get_main_queue(), [&] {
                if (!Foundation::NSThread::isMainThread()) ++offMain;
                ++ran;
            });
            // A host thread touching the tree meanwhile.
            unit->parameterTree()->parameterWithAddress(1100)->value();
        }
        done = true;
    });
    while (!done) loop.advance(0.001);
    // Joining first means every post is in the queue before the final advance. That advance also
    // has to run the leftovers while the counters they capture by reference still exist.
    renderThread.join();
    loop.advance(0.0);
    EXPECT_EQ(ran.load(), 200);
    EXPECT_EQ(offMain.load(), 0);
}

}  // namespace
}  // namespace Drevik::AudioUnit
