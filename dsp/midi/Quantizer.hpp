#ifndef DREVIK_DSP_MIDI_QUANTIZER_HPP
#define DREVIK_DSP_MIDI_QUANTIZER_HPP

#include <memory>

#include "dsp/midi/NoteMessages.hpp"
#include "engine/Clock.hpp"

namespace Drevik::MIDI {

// The grid a note waits for; any value other than 1 to 4 starts at once.
enum QUANTIZATION_RATE : int {
    QUANTIZE_IMMEDIATE = 0,
    QUANTIZE_QUARTER = 1,
    QUANTIZE_EIGHTH = 2,
    QUANTIZE_SIXTEENTH = 3,
    QUANTIZE_THIRTY_SECOND = 4,
};

// The clock's grid of a rate; none for the rates that start at once.
const Clock::BeatCounter* gridOfRate(QUANTIZATION_RATE rate, const Clock& clock);
// One step of a rate's grid in quarter notes; 0 for the rates that start at once.
double quarterNotesOfRate(QUANTIZATION_RATE rate);

// Turns scheduled notes into note-ons on the next line of their grid and note-offs once their
// length in beats has passed. A note scheduled while the same key still sounds ends that note
// just before it starts. A transport rewind ends every sounding note. All messages of a block
// take effect at its start, note-offs before note-ons. Render thread only.
class Quantizer {
public:
    Quantizer();
    ~Quantizer();
    Quantizer(const Quantizer&) = delete;
    Quantizer& operator=(const Quantizer&) = delete;

    // A length of 0 ends the note at the next process. A key already waiting keeps its first
    // schedule. Notes and velocities are clamped to 0..127, channels to 0..15.
    void schedule(int channel, int note, int velocity, QUANTIZATION_RATE rate, double length);
    const MidiQueue& process(const Clock& clock);
    // Drops the waiting notes and ends the sounding ones.
    const MidiQueue& flush();

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Drevik::MIDI

#endif
