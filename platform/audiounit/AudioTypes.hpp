/*
 * Supplies the scalar aliases, status codes and plain structs that pass between a host and an
 * audio unit. A buffer list describes sample memory without owning it, so copying one copies
 * pointers and sizes, not audio. A time stamp carries flags saying which of its times are filled
 * in.
 */
#ifndef DREVIK_PLATFORM_AUDIOUNIT_AUDIOTYPES_HPP
#define DREVIK_PLATFORM_AUDIOUNIT_AUDIOTYPES_HPP

#include <cstdint>
#include <span>

#include "platform/foundation/FoundationTypes.hpp"

namespace Drevik::AudioUnit {

using Foundation::NSInteger;
using Foundation::NSUInteger;

using OSStatus = std::int32_t;
using AUAudioUnitStatus = OSStatus;
using OSType = std::uint32_t;
using UInt32 = std::uint32_t;
using UInt64 = std::uint64_t;
using Float64 = double;

using AUAudioFrameCount = std::uint32_t;
using AUAudioChannelCount = std::uint32_t;
using AUEventSampleTime = std::int64_t;
using AUParameterAddress = std::uint64_t;
using AUValue = float;
using AudioUnitRenderActionFlags = std::uint32_t;

// Status codes, with the numbers the interface returns.
inline constexpr OSStatus noErr = 0;
inline constexpr OSStatus kAudio_ParamError = -50;
inline constexpr OSStatus kAudioUnitErr_InvalidProperty = -10879;
inline constexpr OSStatus kAudioUnitErr_InvalidParameter = -10878;
inline constexpr OSStatus kAudioUnitErr_InvalidElement = -10877;
inline constexpr OSStatus kAudioUnitErr_NoConnection = -10876;
inline constexpr OSStatus kAudioUnitErr_FailedInitialization = -10875;
inline constexpr OSStatus kAudioUnitErr_TooManyFramesToProcess = -10874;
inline constexpr OSStatus kAudioUnitErr_FormatNotSupported = -10868;
inline constexpr OSStatus kAudioUnitErr_Uninitialized = -10867;
inline constexpr OSStatus kAudioUnitErr_PropertyNotWritable = -10865;
inline constexpr OSStatus kAudioUnitErr_InvalidPropertyValue = -10851;
inline constexpr OSStatus kAudioUnitErr_Initialized = -10849;

// The first character lands in the highest byte, so "aumu" gives 0x61756D75. The array of 5 is
// four characters plus the terminator, so a string literal of another length does not compile.
// Going through uint8_t keeps a negative char from spreading its sign into the higher bytes.
constexpr OSType fourCharCode(const char (&code)[5]) {
    return (OSType(std::uint8_t(code[0])) << 24) | (OSType(std::uint8_t(code[1])) << 16) |
           (OSType(std::uint8_t(code[2])) << 8) | OSType(std::uint8_t(code[3]));
}

inline constexpr OSType kAudioUnitType_MusicDevice = fourCharCode("aumu");

struct AudioComponentDescription {
    OSType componentType = 0;
    OSType componentSubType = 0;
    OSType componentManufacturer = 0;
    UInt32 componentFlags = 0;
    UInt32 componentFlagsMask = 0;
};

// One buffer of a buffer list; with the standard format each buffer is one channel of 32-bit floats.
struct AudioBuffer {
    UInt32 mNumberChannels = 0;
    // Counted in bytes, not frames: 512 mono float frames are 2048.
    UInt32 mDataByteSize = 0;
    // Not owned. Null is a meaningful value here: a host passes it to let the unit supply its own
    // memory.
    void* mData = nullptr;
};

// A fixed-capacity list, so a list never needs an allocation; only the first mNumberBuffers
// entries count. buffers() clamps a count beyond the capacity.
struct AudioBufferList {
    static constexpr UInt32 MAXIMUM_BUFFERS = 16;
    UInt32 mNumberBuffers = 0;
    AudioBuffer mBuffers[MAXIMUM_BUFFERS];

    // A count of 40 yields 16, so the spans below stay inside mBuffers.
    UInt32 usedBuffers() const { return mNumberBuffers < MAXIMUM_BUFFERS ? mNumberBuffers : MAXIMUM_BUFFERS; }
    std::span<AudioBuffer> buffers() { return {mBuffers, usedBuffers()}; }
    std::span<const AudioBuffer> buffers() const { return {mBuffers, usedBuffers()}; }
};

inline constexpr UInt32 kAudioTimeStampSampleTimeValid = 1u << 0;
inline constexpr UInt32 kAudioTimeStampHostTimeValid = 1u << 1;

struct AudioTimeStamp {
    Float64 mSampleTime = 0.0;
    UInt64 mHostTime = 0;
    // Combines the bits above; both set gives 3. The default of 0 marks neither time as valid.
    UInt32 mFlags = 0;
};

}  // namespace Drevik::AudioUnit

#endif
