#ifndef DREVIK_ENGINE_CLOCK_HPP
#define DREVIK_ENGINE_CLOCK_HPP

#include <array>
#include <cstdint>

#include "engine/TimeSignature.hpp"

namespace Drevik {

// Where one render block sits in musical time: tempo, metre, the beat position at the block
// start and, for the beat and the 1/4, 1/6, 1/8, 1/12, 1/16 and 1/32 note grids, whether a grid
// line was crossed since the previous block. The engine steps it once per block with one pre
// step (internal tempo, MIDI clock or host transport) before the block is processed and the
// matching post step after it. Render thread only.
class Clock {
public:
    // One grid: the block start lies at index + fraction grid steps.
    struct BeatCounter {
        bool triggered = false;  // the block start lies in another grid cell than the previous one
        int index = -1;
        double fraction = 0.0;

        void update(double position);
        // Signed distance to the nearest grid line, in grid steps.
        double distanceToTrigger() const { return fraction < 0.5 ? fraction : fraction - 1.0; }
        double distanceToNextTrigger() const { return 1.0 - fraction; }
    };

    // The 1/4 .. 1/32 note grids, stepped from one position in quarter notes.
    struct NoteGrids {
        BeatCounter grid4, grid6, grid8, grid12, grid16, grid32;

        void update(double quarterNotes);
    };

    Clock() = default;
    Clock(const Clock&) = default;
    Clock& operator=(const Clock&) = default;
    virtual ~Clock() = default;

    virtual const TimeSignature& timeSignature() const;
    virtual double bpm() const;
    virtual bool isTempoChanged() const;
    // Frames rendered so far.
    virtual std::uint64_t sampleTime() const;

    virtual double beatPosition() const;
    virtual double quaterNotePosition() const;
    // The block start is at 0 or went back.
    virtual bool isRewinded() const;

    virtual double secPerBeat() const;
    virtual double beatPerSec() const;
    // 4 / denominator, in floating point (a 6/8 beat is half a quarter note); denominator 0 counts as 4.
    virtual double beatPerQuaterNote() const;
    virtual double secPerQuaterNote() const;

    virtual bool isTriggered_beat() const;
    virtual bool isTriggered_4() const;
    virtual bool isTriggered_6() const;
    virtual bool isTriggered_8() const;
    virtual bool isTriggered_12() const;
    virtual bool isTriggered_16() const;
    virtual bool isTriggered_32() const;

    virtual double distanceToTrigger_beat() const;
    virtual double distanceToTrigger_4() const;
    virtual double distanceToTrigger_6() const;
    virtual double distanceToTrigger_8() const;
    virtual double distanceToTrigger_12() const;
    virtual double distanceToTrigger_16() const;
    virtual double distanceToTrigger_32() const;

    virtual double distanceToNextTrigger_beat() const;
    virtual double distanceToNextTrigger_4() const;
    virtual double distanceToNextTrigger_6() const;
    virtual double distanceToNextTrigger_8() const;
    virtual double distanceToNextTrigger_12() const;
    virtual double distanceToNextTrigger_16() const;
    virtual double distanceToNextTrigger_32() const;

    virtual int beat4() const;
    virtual int beat6() const;
    virtual int beat8() const;
    virtual int beat12() const;
    virtual int beat16() const;
    virtual int beat32() const;

    virtual const BeatCounter& beatCounter() const;
    virtual const BeatCounter& beat4Counter() const;
    virtual const BeatCounter& beat6Counter() const;
    virtual const BeatCounter& beat8Counter() const;
    virtual const BeatCounter& beat12Counter() const;
    virtual const BeatCounter& beat16Counter() const;
    virtual const BeatCounter& beat32Counter() const;

    // The engine's own tempo: restart puts the block at beat 0, otherwise it starts where the
    // previous block ended.
    void internalSync_pre(const TimeSignature& timeSignature, double bpm, bool restart);
    void internalSync_post(unsigned frames, float sampleRate);

    // MIDI timing clock (24 ticks per quarter note) with ticks counted in this block. While
    // locked to the incoming clock, tempo and position follow the ticks; otherwise bpm is used.
    void midiSync_pre(const TimeSignature& timeSignature, double bpm, bool restart, unsigned ticks);
    void midiSync_post(unsigned frames, float sampleRate);

    // The host's transport, taken afresh every block; the downbeat position is not used.
    void hostSync_pre(const TimeSignature& timeSignature, double bpm, double beatPosition, double downbeatPosition);
    void hostSync_post(unsigned frames, float sampleRate);

    // The common part of every pre step. A tempo or position that is not finite keeps the
    // current tempo or takes the predicted position.
    void pre_process(const TimeSignature& timeSignature, double bpm, double beatPosition);

private:
    // The beat unit in quarter notes of a metre.
    static double beatsPerQuarterNote(const TimeSignature& timeSignature);

    enum class MidiClockState { STOPPED = 0, STARTING = 1, RUNNING = 2, TIMED_OUT = 3 };
    static constexpr unsigned RING_SIZE = 96;

    // Steps the MIDI-clock state after a block; answers whether the clock is locked.
    bool updateMidiClock(double seconds);
    bool isMidiClockLocked() const;

    TimeSignature timeSignature_;
    double bpm_ = 120.0;
    double previousBpm_ = 120.0;
    std::uint64_t sampleTime_ = 0;

    double beatPosition_ = 0.0;
    double predictedBeatPosition_ = 0.0;
    double previousBeatPosition_ = -1.0;
    bool rewound_ = false;

    BeatCounter beat_;
    NoteGrids notes_;

    unsigned tickCount_ = 0;
    std::array<double, RING_SIZE> tickIntervals_{};
    double secondsSinceTicks_ = 0.0;
    bool ticksArrived_ = false;
    double estimatedBpm_ = 120.0;
    MidiClockState midiClockState_ = MidiClockState::STOPPED;
};

}  // namespace Drevik

#endif
