#include "dsp/midi/KeyboardHolder.hpp"

namespace Drevik::MIDI {

class KeyboardHolder::Impl {
public:
    Impl() {
        pressed.reserve(MAX_PRESSED_NOTES);
        held.reserve(MAX_PRESSED_NOTES);
        // A note can change at most twice (released and held again) before the owner empties them.
        changes.reserve(2 * 128);
    }

    // One block in the current mode.
    void process(const MidiQueue& in);
    // A note that was not held starts sounding and becomes held.
    void startHolding(const MidiMessage& noteOn, const PressedNote& key);
    void stopHolding(const PressedNote& note);

    unsigned mode = TOGGLE;
    PressedNoteSet pressed;
    PressedNoteSet held;
    MidiQueue output;
    HeldNoteChanges changes;
};

void KeyboardHolder::Impl::startHolding(const MidiMessage& noteOn, const PressedNote& key) {
    held.insert(key);
    output.push_back(noteOn);
    changes.insert({key.note, true});
}

void KeyboardHolder::Impl::stopHolding(const PressedNote& note) {
    output.push_back(noteOffMessage(note.channel, note.note, 0));
    changes.insert({note.note, false});
}

void KeyboardHolder::Impl::process(const MidiQueue& in) {
    const bool latch = mode == LATCH;
    const bool noKeyWasDown = pressed.empty();
    for (const MidiMessage& raw : in) {
        const MidiMessage message = inDataRange(raw);
        const PressedNote key{channelOf(message), message.data1, message.data2};
        if (isNoteOff(message)) {
            // Held notes swallow their note-offs.
            pressed.erase(key);
            if (!held.contains(key)) {
                output.push_back(message);
            }
        } else if (isNoteOn(message)) {
            pressed.insert(key);
            const auto heldNote = held.find(key);
            if (heldNote == held.end()) {
                startHolding(message, key);
            } else if (!latch) {
                // Toggle: the second press ends the note.
                stopHolding(*heldNote);
                held.erase(heldNote);
            }
        } else {
            output.push_back(message);
        }
    }
    // Latch: a new chord releases whatever the previous one left sounding.
    if (latch && noKeyWasDown && !pressed.empty()) {
        for (auto note = held.begin(); note != held.end();) {
            if (pressed.contains(*note)) {
                ++note;
                continue;
            }
            stopHolding(*note);
            note = held.erase(note);
        }
    }
}

KeyboardHolder::KeyboardHolder() : impl_(std::make_unique<Impl>()) {}

KeyboardHolder::~KeyboardHolder() = default;

void KeyboardHolder::setMode(unsigned mode) { impl_->mode = mode; }

KeyboardHolder::HeldNoteChanges& KeyboardHolder::changedHeldNotes() { return impl_->changes; }

bool KeyboardHolder::_prepareProcess(const PressedNoteSet& pressedNotes) {
    for (const PressedNote& key : pressedNotes) {
        impl_->pressed.insert(key);
        impl_->held.insert(key);
        impl_->changes.insert({key.note, true});
    }
    // The keys already sound; from now on they are held.
    return false;
}

const MidiQueue& KeyboardHolder::_process(const MidiQueue& in, const Clock& /*clock*/) {
    impl_->output.clear();
    impl_->process(in);
    return impl_->output;
}

const MidiQueue& KeyboardHolder::_dispose() {
    impl_->output.clear();
    for (const PressedNote& note : impl_->held) {
        if (impl_->pressed.contains(note)) {
            // Still down: its own note-off passes later.
            impl_->changes.insert({note.note, false});
        } else {
            impl_->stopHolding(note);
        }
    }
    impl_->pressed.clear();
    impl_->held.clear();
    return impl_->output;
}

}  // namespace Drevik::MIDI
