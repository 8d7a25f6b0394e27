#ifndef DREVIK_HOST_MIDIFILEBYTES_HPP
#define DREVIK_HOST_MIDIFILEBYTES_HPP

#include <cstdint>

// The byte values of a standard MIDI file that its reader and writer share.
namespace Drevik::Host::MidiFileBytes {

constexpr std::uint8_t META = 0xFF;
constexpr std::uint8_t SYSTEM_EXCLUSIVE = 0xF0;
constexpr std::uint8_t SYSTEM_EXCLUSIVE_CONTINUATION = 0xF7;
constexpr std::uint8_t META_END_OF_TRACK = 0x2F;
constexpr std::uint8_t META_TEMPO = 0x51;
constexpr std::uint8_t META_TIME_SIGNATURE = 0x58;
constexpr std::uint32_t LARGEST_VARIABLE_LENGTH = 0x0FFFFFFF;

// Program change and channel pressure carry one data byte, the other channel messages two.
constexpr bool hasOneDataByte(int status) {
    const int type = status & 0xF0;
    return type == 0xC0 || type == 0xD0;
}

constexpr bool isChannelStatus(int status) { return status >= 0x80 && status < 0xF0; }

}  // namespace Drevik::Host::MidiFileBytes

#endif
