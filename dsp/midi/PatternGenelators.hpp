#ifndef DREVIK_DSP_MIDI_PATTERNGENELATORS_HPP
#define DREVIK_DSP_MIDI_PATTERNGENELATORS_HPP

#include "dsp/midi/ArpeggiatorImpl.hpp"

namespace Drevik::MIDI {

// The note patterns of the arpeggiator. Positions count from the lowest note of the set
// (ascending) or from the highest (descending); n is the number of notes.

// Walks a pattern of a given length over the notes: i = counter modulo the pattern length
// (the counter itself for a length of 0).
class PatternLengthGenelator : public Arpeggiator::Impl::iPatternGenelator {
public:
    using iPatternGenelator::iPatternGenelator;

    bool usesPatternLength() const override { return true; }
    unsigned patternLength() const override { return patternLength_; }
    // Lengths below 2 become 1.
    void setPatternLength(unsigned length) override { patternLength_ = length < 2 ? 1 : length; }
    void restart() override { patternLength_ = ALL_STEPS; }

protected:
    unsigned patternPosition(unsigned counter) const {
        return patternLength_ != 0 ? counter % patternLength_ : counter;
    }

    unsigned patternLength_ = ALL_STEPS;
};

// Ascending: the (i mod n)-th lowest note.
class UpPatternGenelator : public PatternLengthGenelator {
public:
    explicit UpPatternGenelator(Arpeggiator::Impl& owner) : PatternLengthGenelator(Arpeggiator::STYLE_UP, owner) {}

protected:
    std::size_t pick(std::size_t noteCount, unsigned counter, unsigned stepIndex,
                     const Arpeggiator::Step& step) override;
};

// Descending: the (i mod n)-th highest note.
class DownPatternGenelator : public PatternLengthGenelator {
public:
    explicit DownPatternGenelator(Arpeggiator::Impl& owner) : PatternLengthGenelator(Arpeggiator::STYLE_DOWN, owner) {}

protected:
    std::size_t pick(std::size_t noteCount, unsigned counter, unsigned stepIndex,
                     const Arpeggiator::Step& step) override;
};

// Ascending over the first n steps of the step pattern, descending over the next n, and so on;
// the position within each run follows the pattern length.
class UpDownPatternGenelator : public PatternLengthGenelator {
public:
    explicit UpDownPatternGenelator(Arpeggiator::Impl& owner)
        : PatternLengthGenelator(Arpeggiator::STYLE_UP_DOWN, owner) {}

protected:
    std::size_t pick(std::size_t noteCount, unsigned counter, unsigned stepIndex,
                     const Arpeggiator::Step& step) override;
};

// Descending first, then ascending, as up-down; it keeps pattern lengths 0 and 1 as given.
class DownUpPatternGenelator : public PatternLengthGenelator {
public:
    explicit DownUpPatternGenelator(Arpeggiator::Impl& owner)
        : PatternLengthGenelator(Arpeggiator::STYLE_DOWN_UP, owner) {}

    void setPatternLength(unsigned length) override { patternLength_ = length; }

protected:
    std::size_t pick(std::size_t noteCount, unsigned counter, unsigned stepIndex,
                     const Arpeggiator::Step& step) override;
};

// Any of the notes, uniformly, from the process-wide random source.
class RandomPatternGenelator : public Arpeggiator::Impl::iPatternGenelator {
public:
    explicit RandomPatternGenelator(Arpeggiator::Impl& owner) : iPatternGenelator(Arpeggiator::STYLE_RANDOM, owner) {}

protected:
    std::size_t pick(std::size_t noteCount, unsigned counter, unsigned stepIndex,
                     const Arpeggiator::Step& step) override;
};

// The step's program picks the note: p >= 0 the p-th lowest (at most the highest), p < 0 the
// (-p)-th highest (at most the lowest).
class ProgramedPatternGenelator : public Arpeggiator::Impl::iPatternGenelator {
public:
    explicit ProgramedPatternGenelator(Arpeggiator::Impl& owner)
        : iPatternGenelator(Arpeggiator::STYLE_PROGRAMMED, owner) {}

protected:
    std::size_t pick(std::size_t noteCount, unsigned counter, unsigned stepIndex,
                     const Arpeggiator::Step& step) override;
};

}  // namespace Drevik::MIDI

#endif
