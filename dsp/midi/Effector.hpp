#ifndef DREVIK_DSP_MIDI_EFFECTOR_HPP
#define DREVIK_DSP_MIDI_EFFECTOR_HPP

#include <boost/container/flat_set.hpp>

#include "dsp/midi/NoteMessages.hpp"
#include "engine/Clock.hpp"

namespace Drevik::MIDI {

// Base of the effectors that turn one block's MIDI into another. It switches an effector on and
// off without hanging notes: while bypassed it tracks the keys that are down, hands them to the
// effector when it comes on, and appends what the effector returns to end its effect when it goes
// off. Each switch settles in the next process call. Render thread only.
class Effector {
public:
    // A key that is down; ordered by channel, then note (the velocity takes no part).
    struct PressedNote {
        int channel = 0;
        int note = 0;
        int velocity = 0;

        friend bool operator<(const PressedNote& a, const PressedNote& b) {
            return a.channel != b.channel ? a.channel < b.channel : a.note < b.note;
        }
    };
    // Every channel and note can be down at once; sets reserve that much up front so that they
    // never allocate on the render thread.
    static constexpr unsigned MAX_PRESSED_NOTES = 16 * 128;
    using PressedNoteSet = boost::container::flat_set<PressedNote>;

    enum State { ACTIVATING = 0, ACTIVE = 1, DEACTIVATING = 2, BYPASS = 3 };

    Effector();
    virtual ~Effector() = default;
    Effector(const Effector&) = delete;
    Effector& operator=(const Effector&) = delete;

    // Called by the owner every block before process.
    void activate(bool on);
    State state() const { return state_; }

    // The returned queue stays valid until the next call.
    const MidiQueue& process(const MidiQueue& in, const Clock& clock);

    // Tracks note-ons and note-offs that pass while the effector is not working.
    void recordOfflinePressedNotes(const MidiQueue& messages);

protected:
    // The effector comes on with these keys down; true asks the base to end their notes first.
    virtual bool _prepareProcess(const PressedNoteSet& pressedNotes) = 0;
    virtual const MidiQueue& _process(const MidiQueue& in, const Clock& clock) = 0;
    // The effector goes off; returns the messages that end its effect.
    virtual const MidiQueue& _dispose() = 0;

private:
    State state_ = ACTIVE;
    MidiQueue output_;
    PressedNoteSet pressedNotes_;
};

}  // namespace Drevik::MIDI

#endif
