/*
 * Collects render events by value in one vector and turns them into the chain a render block
 * reads. Events are appended with a null next pointer, offsets from the next call become absolute
 * times, due events can be moved to a second list, and link() sorts and chains what is there. The
 * next pointers point into the vector's own storage, so link() comes last: a later append or
 * removal leaves the chain stale.
 */
#include "platform/audiounit/AURenderEventList.hpp"

#include <algorithm>

namespace Drevik::AudioUnit {

namespace {

// The header fields are read through `head` (the members share their first fields), but written
// through the member the event's type names, which stays the union's active member.
AUEventSampleTime timeOf(const AURenderEvent& event) { return event.head.eventSampleTime; }

bool isParameterEvent(const AURenderEvent& event) {
    return event.head.eventType == AURenderEventType::Parameter ||
           event.head.eventType == AURenderEventType::ParameterRamp;
}

void setTime(AURenderEvent& event, AUEventSampleTime time) {
    if (isParameterEvent(event)) {
        event.parameter.eventSampleTime = time;
    } else {
        event.MIDI.eventSampleTime = time;
    }
}

void setNext(AURenderEvent& event, const AURenderEvent* next) {
    if (isParameterEvent(event)) {
        event.parameter.next = next;
    } else {
        event.MIDI.next = next;
    }
}

// Relative times fill the window from -2^32 up to, but not including, 0, which has room for any
// 32-bit frame offset. Times of 0 and above count as absolute.
bool isImmediate(AUEventSampleTime time) {
    return time >= AUEventSampleTimeImmediate && time < AUEventSampleTimeImmediate + 0x100000000LL;
}

}  // namespace

void AURenderEventList::addParameter(AUEventSampleTime time, AUParameterAddress address, AUValue value,
                                     AUAudioFrameCount rampDurationSampleFrames) {
    AURenderEvent event;
    event.parameter =
        AUParameterEvent{nullptr,
                         time,
                         rampDurationSampleFrames > 0 ? AURenderEventType::ParameterRamp : AURenderEventType::Parameter,
                         {0, 0, 0},
                         rampDurationSampleFrames,
                         address,
                         value};
    events_.push_back(event);
}

bool AURenderEventList::addMIDI(AUEventSampleTime time, std::span<const std::uint8_t> bytes, std::uint8_t cable) {
    if (bytes.empty() || bytes.size() > 3) return false;
    AURenderEvent event;
    event.MIDI = AUMIDIEvent{nullptr, time, AURenderEventType::MIDI, 0, std::uint16_t(bytes.size()), cable, {0, 0, 0}};
    std::copy(bytes.begin(), bytes.end(), event.MIDI.data);
    events_.push_back(event);
    return true;
}

// With start 1000, AUEventSampleTimeImmediate + 64 becomes 1064. This has to run before times are
// compared, as an unresolved time is negative and would sort ahead of absolute ones.
void AURenderEventList::resolveImmediateTimes(AUEventSampleTime start) {
    for (auto& event : events_) {
        if (isImmediate(timeOf(event))) setTime(event, start + (timeOf(event) - AUEventSampleTimeImmediate));
    }
}

// Compacts in place: kept never runs ahead of the event being read, so no unread event is
// overwritten. With times 5, 20, 8 and end 10, due receives 5 and 8 while 20 stays. due must be a
// different list, since appending to the vector being walked could invalidate the loop.
void AURenderEventList::moveEventsBefore(AUEventSampleTime end, AURenderEventList& due) {
    auto kept = events_.begin();
    for (auto& event : events_) {
        if (timeOf(event) < end) {
            due.events_.push_back(event);
        } else {
            *kept++ = event;
        }
    }
    events_.erase(kept, events_.end());
}

const AURenderEvent* AURenderEventList::link() {
    // Insertion sort: stable, allocation-free, and the lists are short and nearly in order.
    for (std::size_t i = 1; i < events_.size(); ++i) {
        const AURenderEvent moving = events_[i];
        std::size_t j = i;
        // The strict comparison stops at an equal time, which is what keeps events of one time in
        // the order they were added.
        while (j > 0 && timeOf(events_[j - 1]) > timeOf(moving)) {
            events_[j] = events_[j - 1];
            --j;
        }
        events_[j] = moving;
    }
    // Chaining waits until the sort is done because moving an event copies its old next pointer
    // along with it.
    for (std::size_t i = 0; i < events_.size(); ++i) {
        setNext(events_[i], i + 1 < events_.size() ? &events_[i + 1] : nullptr);
    }
    return events_.empty() ? nullptr : &events_.front();
}

}  // namespace Drevik::AudioUnit
