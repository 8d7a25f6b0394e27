#ifndef DREVIK_PLATFORM_AUDIOUNIT_AURENDEREVENTLIST_HPP
#define DREVIK_PLATFORM_AUDIOUNIT_AURENDEREVENTLIST_HPP

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/audiounit/AURenderEvent.hpp"

namespace Drevik::AudioUnit {

// Render events in reserved storage. Add them in any order; link() sorts them by sample time
// (events of equal time keep the order they were added in) and chains them into the linked list a
// render block takes. Nothing allocates while the reserve lasts.
class AURenderEventList {
public:
    explicit AURenderEventList(std::size_t reserved = 0) { events_.reserve(reserved); }

    void reserve(std::size_t count) { events_.reserve(count); }
    std::size_t size() const { return events_.size(); }
    bool empty() const { return events_.empty(); }
    void clear() { events_.clear(); }

    // A ramp when rampDurationSampleFrames is above 0.
    void addParameter(AUEventSampleTime time, AUParameterAddress address, AUValue value,
                      AUAudioFrameCount rampDurationSampleFrames = 0);
    // False, and nothing added, unless there are 1 to 3 bytes.
    bool addMIDI(AUEventSampleTime time, std::span<const std::uint8_t> bytes, std::uint8_t cable = 0);

    // Events scheduled relative to the next call (AUEventSampleTimeImmediate + offset) get the
    // absolute time start + offset.
    void resolveImmediateTimes(AUEventSampleTime start);
    // Moves every event whose time is before `end` to the back of `due`, keeping order.
    void moveEventsBefore(AUEventSampleTime end, AURenderEventList& due);

    // Sorts, links and returns the head (null when empty). The list stays valid until the next change.
    const AURenderEvent* link();

private:
    std::vector<AURenderEvent> events_;
};

}  // namespace Drevik::AudioUnit

#endif
