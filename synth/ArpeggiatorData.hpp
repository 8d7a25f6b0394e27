#ifndef DREVIK_SYNTH_ARPEGGIATORDATA_HPP
#define DREVIK_SYNTH_ARPEGGIATORDATA_HPP

#include <array>
#include <string>

#include "dsp/midi/Arpeggiator.hpp"

namespace Drevik {

// The arpeggiator's settings as the user edits them: ten global settings and a 16-step
// pattern, with the text of the "Arpeggiator" document part (written in format 2, read in
// formats 1 and 2). Every block in which the arpeggiator is on, the engine copies a snapshot of
// it into the MIDI arpeggiator. A plain value: the engine hands it between threads whole.
class ArpeggiatorData {
public:
    static constexpr unsigned NUMBER_OF_STEPS = 16;

    struct Step {
        bool active = true;
        int transpose = 0;    // semitones, 0..12 after reading
        bool accent = false;  // full velocity
        bool staccato = false;
        bool portamento = false;  // with the arpeggiator on only these steps glide
        int program = 0;          // note pick of the programmed style: 0 the lowest, -1 the highest

        friend bool operator==(const Step&, const Step&) = default;
    };

    bool keySync = false;        // the step counter restarts at every new key
    float swing = 0.0f;          // 0..1, of the clock the arpeggiator runs on
    unsigned style = 0;          // 0 up, 1 down, 2 up-down, 3 down-up, 4 random, 5 programmed
    unsigned octaveRange = 0;    // extra octaves, 0..2 after reading
    unsigned rate = 2;           // 0 quarter, 1 eighth, 2 sixteenth note
    float duration = 0.5f;       // gate, 0..1
    unsigned stepLength = 16;    // 2..16 after reading
    unsigned patternLength = 8;  // 2..16 after reading
    float accent = 0.5f;         // velocity reduction of steps without the accent flag
    float staccato = 0.5f;       // length reduction of steps with the staccato flag
    std::array<Step, NUMBER_OF_STEPS> steps{};

    friend bool operator==(const ArpeggiatorData&, const ArpeggiatorData&) = default;

    // Every field back to its default.
    void initialize();

    // Format 2: one value per line, then one line per step of its six comma-separated fields.
    std::string serialize() const;

    // Reads either format by its first line: false for an empty text or another version; a first
    // line that is not a number throws std::invalid_argument, which fails a document load. The
    // record is not reset first: fields the text does not reach keep their values.
    bool deserialize(const std::string& text);
    // The two readers. Values are clamped to their ranges; a field without a leading number, an
    // integer out of range or a value that is not finite stops reading with false, keeping what
    // was read before it. Lines beyond the sixteen steps are ignored.
    bool deserialize_v2(const std::string& text);
    bool deserialize_v1(const std::string& text);

    // Copies the record into the arpeggiator: globals, then each step below the step length,
    // which sounds until the next active step unless it is staccato.
    void setupArpeggiator(MIDI::Arpeggiator& arpeggiator) const;
};

}  // namespace Drevik

#endif
