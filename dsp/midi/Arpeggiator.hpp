#ifndef DREVIK_DSP_MIDI_ARPEGGIATOR_HPP
#define DREVIK_DSP_MIDI_ARPEGGIATOR_HPP

#include <memory>

#include "dsp/midi/Effector.hpp"
#include "dsp/midi/Quantizer.hpp"

namespace Drevik::MIDI {

// Replaces the keys that are down by a stepped sequence of notes on a musical grid: a step
// counter follows the song position (or restarts at every new key), the step pattern says
// whether a step plays and how, and one of six pattern generators picks the note among the held
// keys spread over octaves. The notes sound for the step length times the gate, through an
// embedded quantizer. Render thread only, except currentStepNumber.
class Arpeggiator : public Effector {
public:
    enum ARPEGGIO_STYLE : int {
        STYLE_UP = 1,
        STYLE_DOWN = 2,
        STYLE_UP_DOWN = 3,
        STYLE_DOWN_UP = 4,
        STYLE_RANDOM = 5,
        STYLE_PROGRAMMED = 6,
    };

    // One step of the pattern.
    class Step {
    public:
        bool active() const { return active_; }
        int transpose() const { return transpose_; }
        float velocity() const { return velocity_; }
        float duration() const { return duration_; }
        int program() const { return program_; }

        void setActive(bool active) { active_ = active; }
        // Semitones added to the picked note.
        void setTranspose(int semitones) { transpose_ = semitones; }
        // Factor on the key's velocity; negative values count as 0.
        void setVelocity(float factor) { velocity_ = factor < 0.0f ? 0.0f : factor; }
        // Length in steps; above 1 the note ties over the following steps. Negative counts as 0.
        void setDuration(float steps) { duration_ = steps < 0.0f ? 0.0f : steps; }
        // Note pick of the programmed style: 0 the lowest note, 1 the next; -1 the highest.
        void setProgram(int program) { program_ = program; }

    private:
        bool active_ = true;
        int transpose_ = 0;
        float velocity_ = 1.0f;
        float duration_ = 1.0f;
        int program_ = 0;
    };

    // At least one step is made.
    explicit Arpeggiator(unsigned numberOfSteps);
    ~Arpeggiator() override;

    void setSyncToKeyOn(bool sync);
    // The step grid: quarter, eighth or thirty-second note; any other rate steps in sixteenths.
    void setRate(QUANTIZATION_RATE rate);
    // Extra octaves above the held keys, at most 8.
    void setOctaveRange(unsigned octaves);
    // Gate: the fraction of a step that a note sounds; negative counts as 0.
    void setDuration(float gate);
    // Styles outside 1..6 keep the current one.
    void setStyle(ARPEGGIO_STYLE style);
    ARPEGGIO_STYLE style() const;

    unsigned stepLength() const;
    // 1 .. the number of steps.
    void setStepLength(unsigned steps);
    // The step at position i modulo the step length.
    Step& step(unsigned i);
    // For the up, down, up-down and down-up styles; the others ignore it.
    void setPatternLength(unsigned length);

    // The step that played last (the step under the song position without key sync). Safe to
    // read from any thread; it may lag the render thread by a block.
    unsigned currentStepNumber() const;

    // Defined with the pattern generators; opaque to users.
    class Impl;

protected:
    bool _prepareProcess(const PressedNoteSet& pressedNotes) override;
    const MidiQueue& _process(const MidiQueue& in, const Clock& clock) override;
    const MidiQueue& _dispose() override;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace Drevik::MIDI

#endif
