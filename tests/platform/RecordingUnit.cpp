/*
 * Implements an instrument with a predictable output for the tests. The constructor builds one
 * stereo output bus and a tree of two parameters whose callbacks read and write engineValues. The
 * render block copies each call with its events into calls, then fills the output with sample
 * times so that a test can tell which frame went where. Allocation supplies the unit's own buffer,
 * used when the host passes null data pointers.
 */
#include "tests/platform/RecordingUnit.hpp"

#include <cstdio>

namespace Drevik::AudioUnit::Test {

namespace {
// Maps the two addresses of the tree to indexes in engineValues. Everything but 1100 lands in slot
// 1, so a third parameter would need its own case and a larger array.
std::size_t slotOf(AUParameterAddress address) { return address == 1100 ? 0 : 1; }
}  // namespace

RecordingUnit::RecordingUnit() : AUAudioUnit(RECORDING_DESCRIPTION) {
    const auto format = AVAudioFormat::initStandardFormatWithSampleRate(44100.0, 2);
    outputs_ = std::make_shared<AUAudioUnitBusArray>(this, AUAudioUnitBusType::Output,
                                                     std::vector{AUAudioUnitBus::initWithFormat(*format, nullptr)});
    const AudioUnitParameterOptions flags =
        kAudioUnitParameterFlag_IsWritable | kAudioUnitParameterFlag_IsReadable | kAudioUnitParameterFlag_IsGlobalMeta;
    auto tree = AUParameterTree::createTreeWithChildren(
        {AUParameterTree::createParameterWithIdentifier("MASTER_VOLUME", "Master Volume", 1100, 0.0f, 1.0f,
                                                        kAudioUnitParameterUnit_Generic, "", flags, {}, {}),
         AUParameterTree::createParameterWithIdentifier("KEYBOARD_HOLD", "Keyboard Hold", 2001, 0.0f, 1.0f,
                                                        kAudioUnitParameterUnit_Generic, "", flags, {}, {})});
    // This callback and the provider below capture the unit by plain pointer, so the tree's values
    // may be set or read only while the unit lives.
    tree->setImplementorValueObserver([this](AUParameter* parameter, AUValue value) {
        implementorSets.emplace_back(parameter->address(), value);
        // Stored as well as recorded, so that the provider returns the new value on the next read.
        engineValues[slotOf(parameter->address())] = value;
    });
    tree->setImplementorValueProvider(
        [this](AUParameter* parameter) { return engineValues[slotOf(parameter->address())]; });
    tree->setImplementorStringFromValueCallback([](AUParameter* parameter, const AUValue* value) {
        char text[32];
        // Without a value the text shows the current one, which value() fetches through the
        // provider above.
        std::snprintf(text, sizeof text, "%s=%.2f", parameter->identifier().c_str(),
                      value ? double(*value) : double(parameter->value()));
        return std::string(text);
    });
    setParameterTree(tree);
}

bool RecordingUnit::allocateRenderResourcesAndReturnError(Foundation::NSError* outError) {
    // The base class goes first; if it refuses, no buffer is made and the failure is passed on.
    if (!AUAudioUnit::allocateRenderResourcesAndReturnError(outError)) return false;
    // Sized for the largest render allowed, so one buffer serves every call up to that many
    // frames.
    ownBuffer_ = std::make_unique<AVAudioPCMBuffer>(outputBus()->format(), maximumFramesToRender());
    return true;
}

void RecordingUnit::deallocateRenderResources() {
    // Undone in the reverse order of allocation.
    ownBuffer_.reset();
    AUAudioUnit::deallocateRenderResources();
}

AUInternalRenderBlock RecordingUnit::internalRenderBlock() {
    return [this](AudioUnitRenderActionFlags*, const AudioTimeStamp* timestamp, AUAudioFrameCount frames, NSInteger,
                  AudioBufferList* output, const AURenderEvent* events, const AURenderPullInputBlock&) {
        Call call{timestamp->mSampleTime, frames, {}};
        // Events form a linked list that ends in null; a null head means a call without events.
        for (const AURenderEvent* event = events; event != nullptr; event = event->head.next) {
            // Fields that do not apply to the event's type keep these zeros.
            Event seen{event->head.eventSampleTime, event->head.eventType, 0, 0.0f, 0, {}};
            if (event->head.eventType == AURenderEventType::MIDI) {
                seen.midi.assign(event->MIDI.data, event->MIDI.data + event->MIDI.length);
            } else {
                // Whatever is not MIDI is read as a parameter event.
                seen.address = event->parameter.parameterAddress;
                seen.value = event->parameter.value;
                seen.ramp = event->parameter.rampDurationSampleFrames;
            }
            call.events.push_back(seen);
        }
        calls.push_back(call);
        for (UInt32 channel = 0; channel < output->mNumberBuffers; ++channel) {
            AudioBuffer& buffer = output->mBuffers[channel];
            // Needs allocated render resources, as ownBuffer_ is null before that. The pointer is
            // written back into the list, which is how the host finds the samples.
            if (buffer.mData == nullptr) buffer.mData = ownBuffer_->floatChannelData(channel);
            buffer.mDataByteSize = UInt32(frames * sizeof(float));
            auto* samples = static_cast<float*>(buffer.mData);
            for (AUAudioFrameCount frame = 0; frame < frames; ++frame) {
                // Every channel gets the same ramp: a call starting at sample time 1000 writes
                // 1003 into frame 3. A float holds whole numbers exactly up to 16777216.
                samples[frame] = float(timestamp->mSampleTime + frame);
            }
        }
        return noErr;
    };
}

}  // namespace Drevik::AudioUnit::Test
