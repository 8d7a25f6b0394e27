#ifndef DREVIK_ENGINE_SERIALIZER_HPP
#define DREVIK_ENGINE_SERIALIZER_HPP

#include <cstdint>
#include <string>

#include "engine/BitMask.hpp"

namespace Drevik {

// What a serialisation covers. Every parameter carries the mask of its content and takes part
// when the two masks share a bit.
enum class SerializeWhat : std::uint32_t {
    NOTHING = 0,
    MASTER = 0x100,        // master settings (host and app state, not sound documents)
    MASTER_MASK = 0xff00,  // any master bit
    SOUND = 0x10000,       // the sound's own parameters
    MIDI_MAPPING = 0x20000,
    ARPEGGIATOR = 0x40000,
    MICRO_TUNING = 0x80000,
    SOUND_PRESET = 0x7fff0000,  // all document bits
    FULL_STATE = 0x7fffff00,    // host state and the app's saved state
};

template <>
struct IsBitMask<SerializeWhat> : std::true_type {};

// Where a serialisation goes. Loads from the host report the host's token so that they are not
// echoed back to it.
enum class SerializeWhere : std::int32_t {
    FILE = 0,     // documents and state files
    AU_HOST = 2,  // the host's state dictionary
};

// Anything that turns its content into document text and back.
class Serializer {
public:
    virtual ~Serializer() = default;

    virtual std::string serialize(SerializeWhat what, SerializeWhere where) = 0;
    virtual bool deserialize(SerializeWhat what, const std::string& text, SerializeWhere where) = 0;
    // Resets the covered content to its defaults.
    virtual void initialize(SerializeWhat what, SerializeWhere where) = 0;
};

}  // namespace Drevik

#endif
