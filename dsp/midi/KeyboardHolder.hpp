#ifndef DREVIK_DSP_MIDI_KEYBOARDHOLDER_HPP
#define DREVIK_DSP_MIDI_KEYBOARDHOLDER_HPP

#include <boost/container/flat_set.hpp>
#include <memory>

#include "dsp/midi/Effector.hpp"

namespace Drevik::MIDI {

// Keyboard hold: played notes keep sounding after their keys are released, until a new chord
// begins (latch, mode 0) or until their key is pressed again (toggle, any other mode). Switched
// on, it holds the keys that are down; switched off, it ends the held notes whose keys are up.
class KeyboardHolder : public Effector {
public:
    // A note the holder started (held) or stopped (not held) holding; released before held.
    struct HeldNoteChange {
        int note = 0;
        bool held = false;

        friend bool operator<(const HeldNoteChange& a, const HeldNoteChange& b) {
            return a.note != b.note ? a.note < b.note : a.held < b.held;
        }
        friend bool operator==(const HeldNoteChange&, const HeldNoteChange&) = default;
    };
    using HeldNoteChanges = boost::container::flat_set<HeldNoteChange>;

    static constexpr unsigned LATCH = 0;
    static constexpr unsigned TOGGLE = 1;

    KeyboardHolder();
    ~KeyboardHolder() override;

    // Takes effect with the next message processed.
    void setMode(unsigned mode);
    // The owner reads and empties it on the render thread, right after process.
    HeldNoteChanges& changedHeldNotes();

protected:
    bool _prepareProcess(const PressedNoteSet& pressedNotes) override;
    const MidiQueue& _process(const MidiQueue& in, const Clock& clock) override;
    const MidiQueue& _dispose() override;

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Drevik::MIDI

#endif
