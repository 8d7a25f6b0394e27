#ifndef DREVIK_PLATFORM_AUDIOUNIT_AUAUDIOUNITBUS_HPP
#define DREVIK_PLATFORM_AUDIOUNIT_AUAUDIOUNITBUS_HPP

#include <memory>
#include <mutex>
#include <vector>

#include "platform/audiounit/AVAudioFormat.hpp"
#include "platform/foundation/FoundationTypes.hpp"

namespace Drevik::AudioUnit {

class AUAudioUnit;

enum class AUAudioUnitBusType : NSInteger { Input = 1, Output = 2 };

// One input or output bus of an audio unit and its format. The host may change the format only
// while the unit's render resources are not allocated.
class AUAudioUnitBus {
public:
    // None when the format has more channels than the bus allows (never, for a new bus).
    static std::shared_ptr<AUAudioUnitBus> initWithFormat(const AVAudioFormat& format, Foundation::NSError* outError);

    explicit AUAudioUnitBus(const AVAudioFormat& format);
    AUAudioUnitBus(const AUAudioUnitBus&) = delete;
    AUAudioUnitBus& operator=(const AUAudioUnitBus&) = delete;

    AVAudioFormat format() const;
    // Fails with kAudioUnitErr_Initialized while the owner's resources are allocated, and with
    // kAudioUnitErr_FormatNotSupported above maximumChannelCount.
    bool setFormat(const AVAudioFormat& format, Foundation::NSError* outError);

    AUAudioChannelCount maximumChannelCount() const;
    void setMaximumChannelCount(AUAudioChannelCount count);

    AUAudioUnitBusType busType() const { return busType_; }
    NSUInteger index() const { return index_; }
    AUAudioUnit* ownerAudioUnit() const { return owner_; }

private:
    friend class AUAudioUnitBusArray;

    mutable std::mutex mutex_;
    AVAudioFormat format_;
    AUAudioChannelCount maximumChannelCount_ = AVAudioFormat::MAXIMUM_CHANNELS;
    AUAudioUnitBusType busType_ = AUAudioUnitBusType::Output;
    NSUInteger index_ = 0;
    AUAudioUnit* owner_ = nullptr;  // set by the bus array; the unit outlives its buses' use
};

// The input or output buses of one unit, in order. Making the array assigns the buses their
// owner, type and index.
class AUAudioUnitBusArray {
public:
    AUAudioUnitBusArray(AUAudioUnit* owner, AUAudioUnitBusType busType,
                        std::vector<std::shared_ptr<AUAudioUnitBus>> buses);

    NSUInteger count() const { return buses_.size(); }
    // Null beyond the end.
    std::shared_ptr<AUAudioUnitBus> objectAtIndexedSubscript(NSUInteger index) const;
    AUAudioUnitBusType busType() const { return busType_; }
    AUAudioUnit* ownerAudioUnit() const { return owner_; }

private:
    AUAudioUnit* owner_;
    AUAudioUnitBusType busType_;
    std::vector<std::shared_ptr<AUAudioUnitBus>> buses_;
};

}  // namespace Drevik::AudioUnit

#endif
