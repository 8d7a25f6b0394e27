#ifndef DREVIK_DSP_MIDI_ARPEGGIATORIMPL_HPP
#define DREVIK_DSP_MIDI_ARPEGGIATORIMPL_HPP

#include <array>
#include <atomic>
#include <cstddef>
#include <memory>
#include <vector>

#include "dsp/midi/Arpeggiator.hpp"

namespace Drevik::MIDI {

// The arpeggiator's state; only the arpeggiator and its pattern generators see it.
class Arpeggiator::Impl {
public:
    using PressedNote = Effector::PressedNote;
    using PressedNoteSet = Effector::PressedNoteSet;

    // Picks the note of a step among the held keys spread over octaves and has the owner play it.
    class iPatternGenelator {
    public:
        iPatternGenelator(ARPEGGIO_STYLE style, Impl& owner) : style_(style), owner_(owner) {}
        virtual ~iPatternGenelator() = default;
        iPatternGenelator(const iPatternGenelator&) = delete;
        iPatternGenelator& operator=(const iPatternGenelator&) = delete;

        ARPEGGIO_STYLE style() const { return style_; }
        virtual bool usesPatternLength() const { return false; }
        virtual unsigned patternLength() const { return ALL_STEPS; }
        virtual void setPatternLength(unsigned /*length*/) {}
        // Back to the state of a fresh generator.
        virtual void restart() {}

        // notes is never empty.
        void nextNote(const PressedNoteSet& notes, unsigned counter, unsigned stepIndex, const Step& step,
                      const TimeSignature& timeSignature);

    protected:
        // A pattern length with every bit set leaves the counter as it is.
        static constexpr unsigned ALL_STEPS = ~0u;

        // Position in ascending order of the note to play.
        virtual std::size_t pick(std::size_t noteCount, unsigned counter, unsigned stepIndex, const Step& step) = 0;

    private:
        const ARPEGGIO_STYLE style_;
        Impl& owner_;
    };

    explicit Impl(unsigned numberOfSteps);
    ~Impl();

    void takeOver(const PressedNoteSet& keys);
    const MidiQueue& process(const MidiQueue& in, const Clock& clock);
    const MidiQueue& dispose();

    void setStyle(ARPEGGIO_STYLE style);
    unsigned stepLength() const { return stepLength_.load(std::memory_order_relaxed); }
    void setStepLength(unsigned steps);
    Step& step(unsigned i);
    unsigned currentStepNumber() const;
    // Schedules the picked entry with the step's velocity, transposition and length.
    void playNote(const PressedNote& entry, const Step& step, const TimeSignature& timeSignature);

    iPatternGenelator* generator = nullptr;
    bool syncToKeyOn = false;
    QUANTIZATION_RATE rate = QUANTIZE_SIXTEENTH;
    unsigned octaveRange = 0;
    float gate = 0.5f;

private:
    // The step grid: the rate's, sixteenths for a rate without a grid.
    const Clock::BeatCounter& grid(const Clock& clock) const;
    // Length of one step in the clock's beats.
    double stepBeats(const TimeSignature& timeSignature) const;
    void buildNoteSet();

    // One of each style, made up front so that a style change never allocates.
    std::array<std::unique_ptr<iPatternGenelator>, 6> generators_;
    // Written on the render thread; also read by currentStepNumber from other threads.
    std::atomic<unsigned> stepLength_;
    std::atomic<unsigned> currentStep_{0};
    std::vector<Step> steps_;
    unsigned counter_ = 0;
    PressedNoteSet heldKeys_;
    PressedNoteSet noteSet_;
    Quantizer quantizer_;
    MidiQueue output_;
};

}  // namespace Drevik::MIDI

#endif
