// The audio unit's render block: slicing at event times, buffers, statuses, host context.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/audiounit/AURenderEventList.hpp"
#include "platform/audiounit/HostRenderer.hpp"
#include "tests/plugin/AudioUnitRig.hpp"
#include "tests/support/Sound.hpp"

namespace Drevik {
namespace {

using namespace AudioUnit;
using Test::AudioUnitRig;
using Test::DirectRender;
using Test::drainMainQueue;
using Test::mean;
using Test::peak;
using Test::SINE_UNIT_DESCRIPTION;
using Test::SineTestEngine;
using Test::zeroCrossingFrequency;
using ::testing::ElementsAre;
using ::testing::FloatEq;

constexpr std::uint8_t NOTE_ON = 0x90;
constexpr std::uint8_t NOTE_OFF = 0x80;
// Key 69 is A4, 440 Hz in standard tuning, which the frequency check below relies on.
constexpr std::array<std::uint8_t, 3> A4_ON{NOTE_ON, 69, 100};
constexpr std::array<std::uint8_t, 3> A4_OFF{NOTE_OFF, 69, 0};

// The engine records one call per slice, so these lengths show where the unit cut the buffer. They
// add up to the frames the host asked for.
std::vector<unsigned> framesOf(const SineTestEngine& engine) {
    std::vector<unsigned> frames;
    for (const auto& call : engine.calls) frames.push_back(call.frames);
    return frames;
}

std::vector<float> levelsOf(const SineTestEngine& engine) {
    std::vector<float> levels;
    for (const auto& call : engine.calls) levels.push_back(call.level);
    return levels;
}

// Counts the messages handed over with each slice, which shows both where a message arrived and
// that it wasn't delivered twice.
std::vector<std::size_t> midiCountsOf(const SineTestEngine& engine) {
    std::vector<std::size_t> counts;
    for (const auto& call : engine.calls) counts.push_back(call.midi.size());
    return counts;
}

// Drives the unit through a host renderer, which keeps the sample time running from one render
// call to the next. Events are given as frame offsets into the coming call.
class PluginUnitRender : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(rig.unit);
        ASSERT_TRUE(host.prepare(44100.0, 512));
    }
    std::span<const float> left() const { return host.output().channel(0); }

    AudioUnitRig rig;
    // Built from the rig's unit, so it must be declared after the rig.
    HostRenderer host{rig.unit};
};

TEST_F(PluginUnitRender, ACallWithoutEventsIsOneSliceOfTheWholeBuffer) {
    ASSERT_EQ(host.render(256), noErr);
    EXPECT_THAT(framesOf(rig.engine), ElementsAre(256u));
}

// Two events at frame 0 create no empty slice: both apply before the first one. The event at 64
// ends that slice, leaving 256 - 64 = 192 frames at the new level.
TEST_F(PluginUnitRender, EventsAt0And64GiveSlicesOf64And192WithTheEventsAppliedInOrder) {
    host.scheduleParameter(0, SineTestEngine::LEVEL_ID, 0.2f);
    host.scheduleMIDI(0, A4_ON);
    host.scheduleParameter(64, SineTestEngine::LEVEL_ID, 0.8f);
    ASSERT_EQ(host.render(256), noErr);

    EXPECT_THAT(framesOf(rig.engine), ElementsAre(64u, 192u));
    EXPECT_THAT(levelsOf(rig.engine), ElementsAre(FloatEq(0.2f), FloatEq(0.8f)));
    EXPECT_THAT(midiCountsOf(rig.engine), ElementsAre(1u, 0u));
    EXPECT_EQ(rig.engine.calls[0].midi[0].data1, 69);
}

TEST_F(PluginUnitRender, ANoteOnAndOffReachTheEngineOnceEachInTheirSlices) {
    host.scheduleMIDI(0, A4_ON);
    host.scheduleMIDI(128, A4_OFF);
    ASSERT_EQ(host.render(256), noErr);
    // The second call has no events of its own; its count of 0 shows that the earlier messages
    // aren't delivered again.
    ASSERT_EQ(host.render(256), noErr);

    EXPECT_THAT(framesOf(rig.engine), ElementsAre(128u, 128u, 256u));
    EXPECT_THAT(midiCountsOf(rig.engine), ElementsAre(1u, 1u, 0u));
    EXPECT_EQ(rig.engine.calls[0].midi[0].status, NOTE_ON);
    EXPECT_EQ(rig.engine.calls[1].midi[0].status, NOTE_OFF);
}

TEST_F(PluginUnitRender, ANoteSoundsFromItsOwnFrame) {
    host.scheduleMIDI(100, A4_ON);
    ASSERT_EQ(host.render(512), noErr);

    const auto before = left().subspan(0, 100);
    const auto after = left().subspan(100);
    // Exactly zero, not just quiet: the slice before the note ends at frame 100, so nothing of the
    // note can leak into it.
    EXPECT_EQ(peak(before), 0.0f);
    EXPECT_NEAR(peak(after), 0.5f * 0.75f, 0.01f);  // level times master volume
    // The 412 remaining frames hold only about four periods of 440 Hz, hence the tolerance of 3
    // Hz.
    EXPECT_NEAR(zeroCrossingFrequency(after, 44100.0), 440.0, 3.0);
}

TEST_F(PluginUnitRender, ALateEventAppliesBeforeTheFirstSliceAndALaterOneWaitsForItsCall) {
    ASSERT_EQ(host.render(256), noErr);  // now at sample 256
    // The schedule block takes absolute sample times. Sample 100 has passed by now, so the event
    // applies at the start of the next call, without a cut.
    rig.unit->scheduleParameterBlock()(100, 0, SineTestEngine::LEVEL_ID, 0.1f);
    // Sample 556 lies past the next call, which covers 256 to 511. It lands 44 frames into the one
    // after and splits it into 44 and 212.
    rig.unit->scheduleParameterBlock()(256 + 256 + 44, 0, SineTestEngine::LEVEL_ID, 0.9f);
    // Drops the record of the first render, so the lists below begin with the late event's call.
    rig.engine.calls.clear();

    ASSERT_EQ(host.render(256), noErr);
    ASSERT_EQ(host.render(256), noErr);
    EXPECT_THAT(framesOf(rig.engine), ElementsAre(256u, 44u, 212u));
    EXPECT_THAT(levelsOf(rig.engine), ElementsAre(FloatEq(0.1f), FloatEq(0.1f), FloatEq(0.9f)));
}

TEST_F(PluginUnitRender, ARampAppliesItsEndValueAtOnceAndUnknownAddressesAreSkipped) {
    // The ramp length of 200 frames has no effect: the slice starting at frame 10 already has the
    // full 0.3.
    host.scheduleParameter(10, SineTestEngine::LEVEL_ID, 0.3f, 200);
    // An unknown address changes no value, yet its event still cuts a slice, here at frame 20.
    host.scheduleParameter(20, 99999, 0.3f);
    // Cut down to 32 bits, this address would equal LEVEL_ID. The level staying at 0.3 shows that
    // the full 64-bit address is compared.
    host.scheduleParameter(30, (AUParameterAddress(1) << 32) + SineTestEngine::LEVEL_ID, 0.9f);
    ASSERT_EQ(host.render(256), noErr);
    EXPECT_THAT(framesOf(rig.engine), ElementsAre(10u, 10u, 10u, 226u));
    EXPECT_THAT(levelsOf(rig.engine), ElementsAre(FloatEq(0.5f), FloatEq(0.3f), FloatEq(0.3f), FloatEq(0.3f)));
}

TEST_F(PluginUnitRender, OutputBuffersWithoutDataGetTheUnitsOwnBuffer) {
    // The host now passes buffers without data, and the unit has to point them at memory of its
    // own. The samples are then read through those pointers.
    host.setRendersInPlace(true);
    host.scheduleMIDI(0, A4_ON);
    ASSERT_EQ(host.render(256), noErr);
    ASSERT_EQ(left().size(), 256u);
    // The default level 0.5 times the master volume 0.75 gives 0.375.
    EXPECT_NEAR(peak(left()), 0.375f, 0.01f);
    EXPECT_EQ(peak(host.output().channel(1)), peak(left()));
}

// Straight into the internal block, which a host never reaches with these event lists.
class PluginUnitInternalBlock : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(rig.unit->allocateRenderResourcesAndReturnError(nullptr));
        // These 1024 samples are the most that render() below may ask for, as it passes bare
        // pointers into them.
        for (auto& channel : samples) channel.assign(1024, 0.0f);
        list.mNumberBuffers = 2;
    }
    // Refills the buffer list before each call, so pointers or sizes changed by an earlier render
    // don't carry over. Event times share the scale of sampleTime: an event at 1000 in a call
    // starting at 0 is 1000 frames in.
    AUAudioUnitStatus render(AUAudioFrameCount frames, double sampleTime) {
        for (UInt32 index = 0; index < 2; ++index) {
            list.mBuffers[index] = AudioBuffer{1, UInt32(frames * sizeof(float)), samples[index].data()};
        }
        const AudioTimeStamp timestamp{sampleTime, 0, kAudioTimeStampSampleTimeValid};
        // The event list is passed as it stands and keeps its entries afterwards; a test with a
        // second call has to clear it first.
        return rig.unit->internalRenderBlock()(nullptr, &timestamp, frames, 0, &list, events.link(), {});
    }

    AudioUnitRig rig;
    AURenderEventList events{16};
    std::vector<float> samples[2];
    AudioBufferList list;
};

// The two kinds of event part ways past the end of the call: the parameter is applied once the
// last slice is rendered, while the note is lost. The second call checks that the note isn't held
// back for later.
TEST_F(PluginUnitInternalBlock, AnEventBeyondTheEndLengthensNoSliceAndItsMidiIsDropped) {
    events.addParameter(1000, SineTestEngine::LEVEL_ID, 0.9f);
    events.addMIDI(1000, A4_ON);
    ASSERT_EQ(render(256, 0.0), noErr);
    EXPECT_THAT(framesOf(rig.engine), ElementsAre(256u));
    EXPECT_THAT(levelsOf(rig.engine), ElementsAre(FloatEq(0.5f)));
    EXPECT_FLOAT_EQ(rig.engine.level.normalizedValue(), 0.9f);  // in force for the next call

    events.clear();
    ASSERT_EQ(render(256, 256.0), noErr);
    EXPECT_THAT(midiCountsOf(rig.engine), ElementsAre(0u, 0u));
}

// Neither the late event nor the one due at frame 0 takes effect, so an empty call must return
// before any event is handled.
TEST_F(PluginUnitInternalBlock, AZeroFrameCallRendersNothingAndAppliesNoEvent) {
    events.addParameter(-5, SineTestEngine::LEVEL_ID, 0.9f);
    events.addParameter(0, SineTestEngine::LEVEL_ID, 0.9f);
    ASSERT_EQ(render(0, 0.0), noErr);
    EXPECT_TRUE(rig.engine.calls.empty());
    EXPECT_FLOAT_EQ(rig.engine.level.normalizedValue(), 0.5f);
}

TEST_F(PluginUnitInternalBlock, EventTimesFarFromTheCallNeverOverflow) {
    events.addParameter(std::numeric_limits<AUEventSampleTime>::min(), SineTestEngine::LEVEL_ID, 0.2f);
    events.addParameter(std::numeric_limits<AUEventSampleTime>::max(), SineTestEngine::LEVEL_ID, 0.7f);
    // Subtracting this start time from the largest event time gives about 1.3e19, beyond the
    // 9.2e18 a signed 64-bit integer can hold. The smallest time must still count as late (0.2 in
    // the slice) and the largest as past the end (0.7 afterwards).
    ASSERT_EQ(render(128, -4.0e18), noErr);
    EXPECT_THAT(framesOf(rig.engine), ElementsAre(128u));
    EXPECT_THAT(levelsOf(rig.engine), ElementsAre(FloatEq(0.2f)));
    EXPECT_FLOAT_EQ(rig.engine.level.normalizedValue(), 0.7f);
}

TEST(PluginUnitStatus, RefusedCallsReturnTheirStatusAndTouchNoBuffer) {
    AudioUnitRig rig;
    DirectRender stereo(*rig.unit);
    // Nothing is allocated yet, and this is reported before anything else about the call.
    EXPECT_EQ(stereo(64), kAudioUnitErr_Uninitialized);
    EXPECT_TRUE(stereo.untouched());

    ASSERT_TRUE(rig.unit->setMaximumFramesToRender(256));
    ASSERT_TRUE(rig.unit->allocateRenderResourcesAndReturnError(nullptr));
    // Due at once, so any refused call that handled events would move the level. The check for 0.5
    // further down shows that none did.
    rig.unit->scheduleParameterBlock()(0, 0, SineTestEngine::LEVEL_ID, 0.9f);
    // One frame above the maximum set before allocation.
    EXPECT_EQ(stereo(257), kAudioUnitErr_TooManyFramesToProcess);
    EXPECT_TRUE(stereo.untouched());

    // The engine has two output channels, so a third buffer can't be served.
    DirectRender threeBuffers(*rig.unit, 3);
    EXPECT_EQ(threeBuffers(64), kAudio_ParamError);
    EXPECT_TRUE(threeBuffers.untouched());

    // Eight bytes hold two float samples, while 64 frames need 256 bytes.
    stereo.list.mBuffers[1].mDataByteSize = 8;
    const AudioTimeStamp timestamp{0.0, 0, kAudioTimeStampSampleTimeValid};
    // The block is called directly to keep the short size just set. The stereo(64) call at the end
    // succeeds, so the helper's own call restores the full size.
    EXPECT_EQ(stereo.block(nullptr, &timestamp, 64, 0, &stereo.list, {}), kAudio_ParamError);
    EXPECT_TRUE(stereo.untouched());

    EXPECT_TRUE(rig.engine.calls.empty());
    EXPECT_FLOAT_EQ(rig.engine.level.normalizedValue(), 0.5f);
    // The same unit renders normally after all the refusals, so a refused call leaves no lasting
    // error behind.
    EXPECT_EQ(stereo(64), noErr);
    EXPECT_FALSE(stereo.untouched());
}

TEST(PluginUnitStatus, AHostBufferForOneChannelStillLetsTheEngineRenderBoth) {
    AudioUnitRig rig;
    ASSERT_TRUE(rig.unit->allocateRenderResourcesAndReturnError(nullptr));
    // The note goes straight to the engine, so the render needs no event list from a host.
    rig.engine.sendMidi(MidiMessage(NOTE_ON, 69, 100));
    // One host buffer for a two-channel engine is accepted; the channel that is present gets the
    // full signal at 0.5 * 0.75 = 0.375.
    DirectRender mono(*rig.unit, 1);
    ASSERT_EQ(mono(256), noErr);
    EXPECT_NEAR(peak({mono.samples[0].data(), 256}), 0.375f, 0.01f);
}

// Allocation succeeds without an input source. The missing connection is reported only when a
// render needs the input, and the output stays as it was.
TEST(PluginUnitStatus, AnInputEngineWithoutAnInputConnectionFails) {
    AudioUnitRig rig(2, 2);
    ASSERT_TRUE(rig.unit);
    ASSERT_TRUE(rig.unit->inputBusses());
    EXPECT_EQ(rig.unit->inputBusses()->count(), 1u);
    ASSERT_TRUE(rig.unit->allocateRenderResourcesAndReturnError(nullptr));
    DirectRender stereo(*rig.unit);
    EXPECT_EQ(stereo(64), kAudioUnitErr_NoConnection);
    EXPECT_TRUE(stereo.untouched());
}

TEST(PluginUnitStatus, InputIsPulledAndRenderedInPlaceWhenTheOutputHasNoData) {
    AudioUnitRig rig(2, 2);
    ASSERT_TRUE(rig.unit->allocateRenderResourcesAndReturnError(nullptr));
    std::vector<float> hostInput(256, 0.25f);
    // Stands in for the host's input: fills each buffer the unit offers with a constant 0.25 and
    // checks that bus 0 is the one asked for.
    const AURenderPullInputBlock pull = [&](AudioUnitRenderActionFlags*, const AudioTimeStamp*,
                                            AUAudioFrameCount frames, NSInteger bus, AudioBufferList* input) {
        EXPECT_EQ(bus, 0);
        for (AudioBuffer& buffer : input->buffers()) {
            std::copy_n(hostInput.data(), frames, static_cast<float*>(buffer.mData));
        }
        return noErr;
    };
    // Its buffers are given no data pointers, so the unit has to supply the memory, and the loop
    // below checks that both were filled in.
    AudioBufferList output;
    output.mNumberBuffers = 2;
    const AudioTimeStamp timestamp{0.0, 0, kAudioTimeStampSampleTimeValid};
    ASSERT_EQ(rig.unit->renderBlock()(nullptr, &timestamp, 256, 0, &output, pull), noErr);
    ASSERT_EQ(rig.engine.calls.size(), 1u);
    EXPECT_EQ(rig.engine.calls[0].inputs, 2u);
    for (const AudioBuffer& buffer : output.buffers()) {
        ASSERT_NE(buffer.mData, nullptr);
        const std::span<const float> rendered(static_cast<const float*>(buffer.mData), 256);
        EXPECT_EQ(peak(rendered), 0.25f);
        // Peak and mean both at 0.25 mean that every sample has this value, so the input came
        // through whole in both channels.
        EXPECT_EQ(mean(rendered), 0.25f);
    }

    // A single buffer without data is refused for this two-channel input engine, unlike the single
    // buffer with data that the instrument accepts above.
    AudioBufferList single;
    single.mNumberBuffers = 1;
    EXPECT_EQ(rig.unit->renderBlock()(nullptr, &timestamp, 256, 0, &single, pull), kAudio_ParamError);
}

// Creation fails in three visible ways: a null result, an error code, and no unit kept by the
// audio I/O object.
TEST(PluginUnitCreation, AnEngineWithoutOutputsGivesNoUnit) {
    SineTestEngine engine(0, 0);
    const auto audioIO = AudioIO_for_iOS_Plugin::create(&engine);
    Foundation::NSError error;
    EXPECT_EQ(audioIO->createAudioUnit(SINE_UNIT_DESCRIPTION, &error, {}), nullptr);
    EXPECT_EQ(error.code, kAudioUnitErr_FailedInitialization);
    EXPECT_EQ(audioIO->audioUnit(), nullptr);
}

TEST(PluginUnitCreation, TheUnitIsAStereoInstrumentAt44100HzWith1024Frames) {
    AudioUnitRig rig;
    // An engine without inputs has no input bus array at all, rather than an empty one, so callers
    // must check for null before counting.
    EXPECT_EQ(rig.unit->inputBusses(), nullptr);
    ASSERT_TRUE(rig.unit->outputBusses());
    ASSERT_EQ(rig.unit->outputBusses()->count(), 1u);
    const auto bus = rig.unit->outputBusses()->objectAtIndexedSubscript(0);
    EXPECT_EQ(bus->busType(), AUAudioUnitBusType::Output);
    EXPECT_EQ(bus->format().channelCount(), 2u);
    EXPECT_EQ(bus->format().sampleRate(), 44100.0);
    EXPECT_EQ(rig.unit->maximumFramesToRender(), 1024u);
    EXPECT_EQ(rig.unit->numOfOutputChannels(), 2u);
    EXPECT_EQ(rig.unit->numOfInputChannels(), 0u);
    EXPECT_EQ(rig.audioIO->audioUnit(), rig.unit);
}

TEST(PluginUnitResources, TheEngineFollowsAllocationAndOtherChannelCountsAreRefused) {
    AudioUnitRig rig;
    const auto bus = rig.unit->outputBusses()->objectAtIndexedSubscript(0);
    // The bus itself accepts a mono format. The mismatch with the engine's two channels surfaces
    // only on allocation, which then fails before the engine hears of any rate.
    ASSERT_TRUE(bus->setFormat(*AVAudioFormat::initStandardFormatWithSampleRate(48000.0, 1), nullptr));
    Foundation::NSError error;
    EXPECT_FALSE(rig.unit->allocateRenderResourcesAndReturnError(&error));
    EXPECT_EQ(error.code, kAudioUnitErr_FormatNotSupported);
    EXPECT_FALSE(rig.unit->renderResourcesAllocated());
    EXPECT_TRUE(rig.engine.allocatedRates.empty());

    ASSERT_TRUE(bus->setFormat(*AVAudioFormat::initStandardFormatWithSampleRate(48000.0, 2), nullptr));
    ASSERT_TRUE(rig.unit->allocateRenderResourcesAndReturnError(nullptr));
    // The rate comes from the bus format set by the host, not from the unit's 44100 Hz default.
    EXPECT_THAT(rig.engine.allocatedRates, ElementsAre(48000.0f));
    rig.unit->reset();
    EXPECT_EQ(rig.engine.resets, 1);
    rig.unit->deallocateRenderResources();
    EXPECT_EQ(rig.engine.deallocations, 1);
    EXPECT_FALSE(rig.unit->renderResourcesAllocated());
}

TEST(PluginUnitProgramChange, ProgramChangesLoadOnceOnTheMainQueue) {
    AudioUnitRig rig;
    HostRenderer host(rig.unit);
    ASSERT_TRUE(host.prepare(44100.0, 512));
    // Three calls ask for three programs before the main queue gets to run. Only the last request,
    // 7, is loaded; 3 and 5 are overtaken.
    for (std::uint8_t program : {3, 5, 7}) {
        host.scheduleMIDI(10, std::array<std::uint8_t, 2>{0xC0, program});
        ASSERT_EQ(host.render(256), noErr);
    }
    EXPECT_TRUE(rig.engine.soundLibrary().loadedPrograms.empty());
    drainMainQueue();
    EXPECT_THAT(rig.engine.soundLibrary().loadedPrograms, ElementsAre(7));

    // A request after the drain is loaded as well, so handling the first one leaves the unit ready
    // for the next.
    host.scheduleMIDI(0, std::array<std::uint8_t, 2>{0xC0, 9});
    ASSERT_EQ(host.render(256), noErr);
    drainMainQueue();
    EXPECT_THAT(rig.engine.soundLibrary().loadedPrograms, ElementsAre(7, 9));
}

// ---- Host context

struct ContextCase {
    // Also becomes the last part of the test's name, so it must be unique and contain only
    // letters, digits and underscores.
    const char* name;
    HostMusicalContextInfo::Values context;
    HostTransportStateInfo::Values transport;
    // The tempo to use when the host gives no musical context. The fields after it are the
    // expected results.
    double internalTempo;
    SyncMethod method;
    double tempo;
    TimeSignature timeSignature;
    double beatPosition;
};

// GoogleTest finds this by its name and argument type, and prints the case name in failures
// instead of the raw bytes.
void PrintTo(const ContextCase& c, std::ostream* out) { *out << c.name; }

class PluginUnitSyncInformation : public ::testing::TestWithParam<ContextCase> {};

constexpr double QUIET_NAN = std::numeric_limits<double>::quiet_NaN();
constexpr double INF = std::numeric_limits<double>::infinity();
// The first field says whether the host delivered the values. NO_TRANSPORT keeps the moving flag
// but has false there, so the flag must be ignored.
constexpr HostTransportStateInfo::Values MOVING{true, AUHostTransportStateMoving, 0.0, 0.0, 0.0};
constexpr HostTransportStateInfo::Values STOPPED{true, 0, 0.0, 0.0, 0.0};
constexpr HostTransportStateInfo::Values NO_TRANSPORT{false, AUHostTransportStateMoving, 0.0, 0.0, 0.0};

// Beat 9.5 with a downbeat at 8.0 are both non-zero, so a result of 0 can only come from the
// fallback.
HostMusicalContextInfo::Values context(double tempo, double numerator, std::int64_t denominator, double beat = 9.5) {
    return {true, tempo, numerator, denominator, beat, 0, 8.0};
}

TEST_P(PluginUnitSyncInformation, FollowsTheHostOrFallsBack) {
    const ContextCase& c = GetParam();
    const SyncInformation sync = AudioUnitRenderer::syncInformation(c.context, c.transport, c.internalTempo);
    EXPECT_EQ(sync.method, c.method);
    EXPECT_EQ(sync.tempo, c.tempo);
    EXPECT_EQ(sync.timeSignature, c.timeSignature);
    EXPECT_EQ(sync.beatPosition, c.beatPosition);
    // The downbeat follows the host only while the transport moves; otherwise it is 0, like the
    // beat position.
    EXPECT_EQ(sync.downbeatPosition, c.method == SyncMethod::HOST ? 8.0 : 0.0);
}

// A stopped transport still passes on the host's tempo and metre, but not its position. The metre
// is taken or dropped as a pair: 6.9/8 becomes 6/8, while 7/0 becomes 4/4, not 7/4. A denominator
// of 2 to the power 40 must be rejected before narrowing, since its low 32 bits are 0. A NaN or
// infinite tempo gives 120 here, whereas without a context the internal tempo is used even when it
// is 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, PluginUnitSyncInformation,
    ::testing::Values(
        ContextCase{"Moving", context(140.0, 3.0, 4), MOVING, 100.0, SyncMethod::HOST, 140.0, {3, 4}, 9.5},
        ContextCase{"Stopped", context(90.0, 3.0, 4), STOPPED, 100.0, SyncMethod::INTERNAL, 90.0, {3, 4}, 0.0},
        ContextCase{"NoTransport", context(90.0, 4.0, 4), NO_TRANSPORT, 100.0, SyncMethod::INTERNAL, 90.0, {4, 4}, 0.0},
        ContextCase{"NoContext", {}, MOVING, 100.0, SyncMethod::INTERNAL, 100.0, {4, 4}, 0.0},
        ContextCase{"NoContextNoTempoYet", {}, STOPPED, 0.0, SyncMethod::INTERNAL, 0.0, {4, 4}, 0.0},
        ContextCase{"NumeratorTruncated", context(120.0, 6.9, 8), MOVING, 0.0, SyncMethod::HOST, 120.0, {6, 8}, 9.5},
        ContextCase{"NumeratorZero", context(120.0, 0.0, 8), MOVING, 0.0, SyncMethod::HOST, 120.0, {4, 4}, 9.5},
        ContextCase{"DenominatorZero", context(120.0, 7.0, 0), MOVING, 0.0, SyncMethod::HOST, 120.0, {4, 4}, 9.5},
        ContextCase{"NumeratorBelowOne", context(120.0, 0.5, 4), MOVING, 0.0, SyncMethod::HOST, 120.0, {4, 4}, 9.5},
        ContextCase{"NegativeMetre", context(120.0, -3.0, -4), MOVING, 0.0, SyncMethod::HOST, 120.0, {4, 4}, 9.5},
        ContextCase{"HugeDenominator",
                    context(120.0, 7.0, std::int64_t(1) << 40),
                    MOVING,
                    0.0,
                    SyncMethod::HOST,
                    120.0,
                    {4, 4},
                    9.5},
        ContextCase{"NaNNumerator", context(120.0, QUIET_NAN, 4), MOVING, 0.0, SyncMethod::HOST, 120.0, {4, 4}, 9.5},
        ContextCase{"InfiniteNumerator", context(120.0, INF, 4), MOVING, 0.0, SyncMethod::HOST, 120.0, {4, 4}, 9.5},
        ContextCase{"NaNTempo", context(QUIET_NAN, 4.0, 4), MOVING, 0.0, SyncMethod::HOST, 120.0, {4, 4}, 9.5},
        ContextCase{"InfiniteTempo", context(INF, 4.0, 4), STOPPED, 0.0, SyncMethod::INTERNAL, 120.0, {4, 4}, 0.0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PluginUnitSyncInformation, ASliceOfAMovingCallStartsLaterInTheBar) {
    SyncInformation call;
    call.method = SyncMethod::HOST;
    call.tempo = 120.0;
    call.beatPosition = 4.0;
    // 22050 frames at 44100 Hz are half a second, which is one beat at 120 bpm, so beat 4 becomes
    // 5. With the internal method the position is left alone.
    EXPECT_DOUBLE_EQ(AudioUnitRenderer::sliceSyncInformation(call, 22050, 44100.0).beatPosition, 5.0);
    call.method = SyncMethod::INTERNAL;
    EXPECT_DOUBLE_EQ(AudioUnitRenderer::sliceSyncInformation(call, 22050, 44100.0).beatPosition, 4.0);
}

// Adds nothing to the render fixture; it only groups the host context tests under a suite name of
// their own.
class PluginUnitHostContext : public PluginUnitRender {};

TEST_F(PluginUnitHostContext, AMovingTransportDrivesTheClockAndSlicesNeverRunItBack) {
    host.setTempo(150.0);
    host.setTimeSignature(6.0, 8);
    host.setPlaying(true);
    ASSERT_EQ(host.render(512), noErr);
    // Cuts the second call in half, giving three engine calls that start at frames 0, 512 and 768.
    host.scheduleParameter(256, SineTestEngine::LEVEL_ID, 0.6f);
    ASSERT_EQ(host.render(512), noErr);

    ASSERT_EQ(rig.engine.calls.size(), 3u);
    const double beatsPerFrame = 150.0 / 60.0 / 44100.0;
    for (const auto& call : rig.engine.calls) {
        EXPECT_DOUBLE_EQ(call.bpm, 150.0);
        EXPECT_EQ(call.timeSignature, (TimeSignature{6, 8}));
    }
    EXPECT_NEAR(rig.engine.calls[1].beatPosition, 512 * beatsPerFrame, 1e-9);
    // The second slice starts 768 frames in, about 0.0435 beats. If it reused the position of its
    // call, it would repeat 512 frames' worth, about 0.0290, and the clock would jump back.
    EXPECT_NEAR(rig.engine.calls[2].beatPosition, 768 * beatsPerFrame, 1e-9);
    EXPECT_TRUE(rig.unit->hostMusicalContextInfo().success());
    EXPECT_TRUE(rig.unit->hostTransportStateInfo().values().isMoving());
}

TEST_F(PluginUnitHostContext, AStoppedTransportRunsTheClockAtTheHostsTempo) {
    // The host is never set playing here, so the tempo has to come from the musical context alone.
    host.setTempo(90.0);
    ASSERT_EQ(host.render(256), noErr);
    EXPECT_DOUBLE_EQ(rig.engine.calls.back().bpm, 90.0);
    EXPECT_FALSE(rig.unit->hostTransportStateInfo().values().isMoving());
}

TEST_F(PluginUnitHostContext, WithoutAMusicalContextTheProposedTempoHolds) {
    host.setProvidesMusicalContext(false);
    rig.audioIO->proposeBpm(100.0);
    ASSERT_EQ(host.render(256), noErr);
    EXPECT_DOUBLE_EQ(rig.engine.calls.back().bpm, 100.0);
    EXPECT_FALSE(rig.unit->hostMusicalContextInfo().success());
    // A failed query leaves zeros in the stored values, so success() has to be checked before the
    // tempo is used.
    EXPECT_EQ(rig.unit->hostMusicalContextInfo().values().currentTempo, 0.0);
}

TEST(PluginUnitHostContextAbsent, WithoutHostBlocksTheClockRunsOnItsOwn) {
    AudioUnitRig rig;
    ASSERT_TRUE(rig.unit->allocateRenderResourcesAndReturnError(nullptr));
    DirectRender stereo(*rig.unit);
    ASSERT_EQ(stereo(256, 0.0, 5000), noErr);
    EXPECT_DOUBLE_EQ(rig.engine.calls.back().bpm, 20.0);  // no tempo proposed yet: the engine's lowest
    EXPECT_FALSE(rig.unit->hostMusicalContextInfo().success());
    EXPECT_FALSE(rig.unit->hostTransportStateInfo().success());
    // The host time of 5000 given to the render call is kept by the unit even though no host block
    // is set.
    EXPECT_EQ(rig.unit->hostTime(), 5000u);
    EXPECT_TRUE(rig.audioIO->canProposeBpm());
}

}  // namespace
}  // namespace Drevik
