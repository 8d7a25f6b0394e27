/*
 * Routes each block by state: to the effector while active, straight through while bypassed, with
 * one transitional block at either switch. activate only marks the change and process completes
 * it. While the effector is off, process keeps pressedNotes_ up to date, so that _prepareProcess
 * receives the keys that are down.
 */
#include "dsp/midi/Effector.hpp"

namespace Drevik::MIDI {

Effector::Effector() { pressedNotes_.reserve(MAX_PRESSED_NOTES); }

void Effector::activate(bool on) {
    if (on && (state_ == DEACTIVATING || state_ == BYPASS)) {
        state_ = ACTIVATING;
    } else if (!on && (state_ == ACTIVATING || state_ == ACTIVE)) {
        state_ = DEACTIVATING;
    }
}

const MidiQueue& Effector::process(const MidiQueue& in, const Clock& clock) {
    switch (state_) {
        case ACTIVE:
            return _process(in, clock);
        case ACTIVATING: {
            const bool endSoundingNotes = _prepareProcess(pressedNotes_);
            state_ = ACTIVE;
            if (!endSoundingNotes) {
                // process stops tracking keys while active, so old entries would be stale by the
                // next switch.
                pressedNotes_.clear();
                return _process(in, clock);
            }
            output_.clear();
            // The note-offs go first, so they cannot cut a note of the same pitch that _process
            // starts in this block.
            for (const PressedNote& key : pressedNotes_) {
                output_.push_back(noteOffMessage(key.channel, key.note, key.velocity));
            }
            pressedNotes_.clear();
            const MidiQueue& processed = _process(in, clock);
            append(output_, processed);
            return output_;
        }
        case DEACTIVATING: {
            output_.clear();
            const MidiQueue& ending = _dispose();
            append(output_, ending);
            append(output_, in);
            state_ = BYPASS;
            // Recorded from the whole output, not just from in, since _dispose may send note-ons
            // for keys still down, as the arpeggiator does.
            recordOfflinePressedNotes(output_);
            return output_;
        }
        case BYPASS:
            break;
    }
    recordOfflinePressedNotes(in);
    return in;
}

void Effector::recordOfflinePressedNotes(const MidiQueue& messages) {
    for (const MidiMessage& raw : messages) {
        const MidiMessage message = inDataRange(raw);
        if (isNoteOn(message)) {
            pressedNotes_.insert({channelOf(message), message.data1, message.data2});
        } else if (isNoteOff(message)) {
            pressedNotes_.erase({channelOf(message), message.data1, 0});
        }
    }
}

}  // namespace Drevik::MIDI
