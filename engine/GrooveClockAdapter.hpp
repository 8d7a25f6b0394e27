#ifndef DREVIK_ENGINE_GROOVECLOCKADAPTER_HPP
#define DREVIK_ENGINE_GROOVECLOCKADAPTER_HPP

#include "engine/ClockAdapter.hpp"

namespace Drevik {

// Another clock with swing applied to its note grids: the second sixteenth of every eighth note
// starts later (at two thirds of the eighth with swing 1); eighth-note lines never move. The
// beat grid, tempo and metre are the wrapped clock's. Call process once per block before
// reading; until then it reads as a fresh clock.
class GrooveClockAdapter : public ClockAdapter {
public:
    GrooveClockAdapter() = default;

    // swing 0..1 (other values are clamped, NaN counts as 0); shift moves the grid earlier by
    // that many beats.
    void process(const Clock* clock, double swing, double shift);

    const TimeSignature& timeSignature() const override;
    double bpm() const override;
    bool isTempoChanged() const override;
    std::uint64_t sampleTime() const override;

    // The swung position; quaterNotePosition follows from it.
    double beatPosition() const override;
    bool isRewinded() const override;

    double secPerBeat() const override;
    double beatPerSec() const override;
    double beatPerQuaterNote() const override;
    double secPerQuaterNote() const override;

    const BeatCounter& beatCounter() const override;
    const BeatCounter& beat4Counter() const override;
    const BeatCounter& beat6Counter() const override;
    const BeatCounter& beat8Counter() const override;
    const BeatCounter& beat12Counter() const override;
    const BeatCounter& beat16Counter() const override;
    const BeatCounter& beat32Counter() const override;

private:
    const Clock* clock_ = nullptr;
    double swungBeatPosition_ = 0.0;
    NoteGrids notes_;
};

}  // namespace Drevik

#endif
