/*
 * Builds an engine with its audio I/O and audio unit for plugin tests, and supplies the tools to
 * watch and drive that unit from the host's side. Tests set values through hostParameter, while a
 * HostTreeListener collects what the parameter tree reports and a recorder collects what the
 * engine reports. DirectRender bypasses any host and calls the unit's render block on buffers it
 * owns. Tests that depend on work queued for the main run loop call drainMainQueue before they
 * check, and the rig drains once more when it is destroyed.
 */
#include "tests/plugin/AudioUnitRig.hpp"

#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/foundation/NSRunLoop.hpp"

namespace Drevik::Test {

using namespace AudioUnit;

namespace {
// Lies far outside the usual -1 to 1 range of audio, so a rendered sample is not mistaken for an
// unwritten one.
constexpr float MARKER = -7.0f;
}

HostTreeListener::HostTreeListener(AUParameterTree& tree) : tree(tree) {
    valueToken = tree.tokenByAddingParameterObserver(
        [this](AUParameterAddress address, AUValue value) { values.emplace_back(address, value); });
    automationToken =
        tree.tokenByAddingParameterAutomationObserver([this](NSInteger count, const AUParameterAutomationEvent* list) {
            events.insert(events.end(), list, list + count);
        });
}

HostTreeListener::~HostTreeListener() {
    // Both callbacks capture this, so they must be gone before the vectors they fill are
    // destroyed. The tree is held by reference and has to outlive the listener.
    tree.removeParameterObserver(valueToken);
    tree.removeParameterObserver(automationToken);
}

AudioUnitRig::AudioUnitRig(unsigned inputs, unsigned outputs)
    : engine(inputs, outputs), audioIO(AudioIO_for_iOS_Plugin::create(&engine)) {
    unit =
        std::dynamic_pointer_cast<Drevik_iOS_AudioUnit>(audioIO->createAudioUnit(SINE_UNIT_DESCRIPTION, nullptr, {}));
}

AudioUnitRig::AudioUnitRig(const std::filesystem::path& presetRoot)
    : engine(presetRoot), audioIO(AudioIO_for_iOS_Plugin::create(&engine)) {
    unit =
        std::dynamic_pointer_cast<Drevik_iOS_AudioUnit>(audioIO->createAudioUnit(SINE_UNIT_DESCRIPTION, nullptr, {}));
}

AudioUnitRig::~AudioUnitRig() {
    // The recorder is declared after the engine and so destroyed before it; unregistering it first
    // keeps the engine from calling a dead observer during teardown.
    if (recorder) engine.parameterManager().removeObserver(recorder.get());
    drainMainQueue();
}

AUParameter& AudioUnitRig::hostParameter(int id) const {
    const auto parameter = unit->parameterTree()->parameterWithAddress(AUParameterAddress(id));
    if (!parameter) throw std::out_of_range("no host parameter");
    return *parameter;
}

ParameterChangeRecorder& AudioUnitRig::recordEngineChanges() {
    recorder = std::make_unique<ParameterChangeRecorder>();
    engine.parameterManager().addObserver(recorder.get());
    return *recorder;
}

void drainMainQueue() { Foundation::NSRunLoop::mainRunLoop().advance(0.0); }

// Walks both lists in step, moving index only past visible parameters. With ids 1, 2 (hidden) and
// 3, host entries 0 and 1 pair with ids 1 and 3, and index ends at 2, so a surplus host parameter
// fails the last check.
void expectTreeMirrorsVisibleParameters(const Drevik_iOS_AudioUnit& unit, const iAudioEngine& engine) {
    const auto& hostParameters = unit.parameterTree()->allParameters();
    std::size_t index = 0;
    for (const auto& [id, parameter] : engine.parameterManager().getParameterMap()) {
        if (parameter->hasOption(Parameter::Options::HIDDEN_FROM_HOST)) {
            EXPECT_EQ(unit.parameterTree()->parameterWithAddress(AUParameterAddress(id)), nullptr) << id;
            continue;
        }
        ASSERT_LT(index, hostParameters.size()) << "no host parameter for " << id;
        const AUParameter& hostParameter = *hostParameters[index++];
        SCOPED_TRACE(parameter->serializedName());
        EXPECT_EQ(hostParameter.address(), AUParameterAddress(id));
        EXPECT_EQ(hostParameter.identifier(), parameter->serializedName());
        EXPECT_EQ(hostParameter.displayName(), parameter->displayName());
        EXPECT_EQ(hostParameter.minValue(), parameter->normalizedMinValue());
        EXPECT_EQ(hostParameter.maxValue(), parameter->normalizedMaxValue());
        EXPECT_EQ(hostParameter.flags(), 0xD0000000u);
        EXPECT_EQ(hostParameter.unit(), kAudioUnitParameterUnit_Generic);
        EXPECT_TRUE(hostParameter.unitName().empty());
        EXPECT_TRUE(hostParameter.valueStrings().empty());
        EXPECT_TRUE(hostParameter.dependentParameters().empty());
        EXPECT_EQ(hostParameter.value(), parameter->normalizedValue());
    }
    EXPECT_EQ(index, hostParameters.size());
}

DirectRender::DirectRender(AUAudioUnit& unit, UInt32 buffers)
    : block(unit.renderBlock()), samples(buffers, std::vector<float>(CAPACITY)) {
    list.mNumberBuffers = buffers;
}

AUAudioUnitStatus DirectRender::operator()(AUAudioFrameCount frames, double sampleTime, UInt64 hostTime) {
    // Refills the full capacity on each call but declares only the requested frames: 512 frames
    // give 2048 bytes. Frames must not exceed CAPACITY. With zero buffers the block receives an
    // empty list.
    for (UInt32 index = 0; index < samples.size(); ++index) {
        samples[index].assign(CAPACITY, MARKER);
        list.mBuffers[index] = AudioBuffer{1, UInt32(frames * sizeof(float)), samples[index].data()};
    }
    const AudioTimeStamp timestamp{sampleTime, hostTime, kAudioTimeStampSampleTimeValid | kAudioTimeStampHostTimeValid};
    AudioUnitRenderActionFlags flags = 0;
    return block(&flags, &timestamp, frames, 0, &list, {});
}

bool DirectRender::untouched() const {
    for (const auto& channel : samples) {
        for (float sample : channel) {
            if (sample != MARKER) return false;
        }
    }
    return true;
}

}  // namespace Drevik::Test
