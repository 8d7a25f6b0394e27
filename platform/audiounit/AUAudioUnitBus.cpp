/*
 * Keeps a bus's format within its channel limit and ties buses to their unit. A bus has no owner
 * until an AUAudioUnitBusArray is built around it; from then on setFormat asks that owner whether
 * it may still change. The mutex covers format and limit, but owner, type and index are written
 * without it, so build the array before other threads use its buses.
 */
#include "platform/audiounit/AUAudioUnitBus.hpp"

#include "platform/audiounit/AUAudioUnit.hpp"
#include "platform/audiounit/AudioUnitError.hpp"

namespace Drevik::AudioUnit {

std::shared_ptr<AUAudioUnitBus> AUAudioUnitBus::initWithFormat(const AVAudioFormat& format,
                                                               Foundation::NSError* outError) {
    // The constructor checks nothing, so this test stands in for the one setFormat makes against a
    // new bus's limit.
    if (format.channelCount() > AVAudioFormat::MAXIMUM_CHANNELS) {
        setAudioUnitError(outError, kAudioUnitErr_FormatNotSupported, "too many channels for a bus");
        return nullptr;
    }
    return std::make_shared<AUAudioUnitBus>(format);
}

AUAudioUnitBus::AUAudioUnitBus(const AVAudioFormat& format) : format_(format) {}

AVAudioFormat AUAudioUnitBus::format() const {
    std::lock_guard lock(mutex_);
    return format_;
}

bool AUAudioUnitBus::setFormat(const AVAudioFormat& format, Foundation::NSError* outError) {
    if (owner_ != nullptr && owner_->renderResourcesAllocated()) {
        setAudioUnitError(outError, kAudioUnitErr_Initialized, "render resources are allocated");
        return false;
    }
    // One lock spans check and store, so the limit cannot change between them. With a limit of 2,
    // a 3-channel format is refused and the old one stays.
    std::lock_guard lock(mutex_);
    if (format.channelCount() > maximumChannelCount_) {
        setAudioUnitError(outError, kAudioUnitErr_FormatNotSupported, "too many channels for the bus");
        return false;
    }
    format_ = format;
    return true;
}

AUAudioChannelCount AUAudioUnitBus::maximumChannelCount() const {
    std::lock_guard lock(mutex_);
    return maximumChannelCount_;
}

void AUAudioUnitBus::setMaximumChannelCount(AUAudioChannelCount count) {
    std::lock_guard lock(mutex_);
    // The stored format is not measured again; the count applies to later setFormat calls.
    maximumChannelCount_ = count;
}

AUAudioUnitBusArray::AUAudioUnitBusArray(AUAudioUnit* owner, AUAudioUnitBusType busType,
                                         std::vector<std::shared_ptr<AUAudioUnitBus>> buses)
    : owner_(owner), busType_(busType), buses_(std::move(buses)) {
    // Nulls go before numbering so that indexes have no gaps: {a, null, b} makes a 0 and b 1.
    std::erase(buses_, nullptr);
    for (NSUInteger index = 0; index < buses_.size(); ++index) {
        buses_[index]->owner_ = owner;
        buses_[index]->busType_ = busType;
        buses_[index]->index_ = index;
    }
}

std::shared_ptr<AUAudioUnitBus> AUAudioUnitBusArray::objectAtIndexedSubscript(NSUInteger index) const {
    return index < buses_.size() ? buses_[index] : nullptr;
}

}  // namespace Drevik::AudioUnit
