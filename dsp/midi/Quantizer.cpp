/*
 * Moves notes through two maps that share one key scheme: schedule puts them in pending, and
 * process shifts them to sounding when their grid fires, then removes them when their time is up.
 * Each process ends notes before it starts new ones, and that order lets a key be played again
 * within one block. Messages collect in a single output queue that the next process or flush
 * clears, so the caller must read the returned reference before then.
 */
#include "dsp/midi/Quantizer.hpp"

#include <algorithm>
#include <boost/container/flat_map.hpp>

namespace Drevik::MIDI {
namespace {

// Channel, note and velocity are kept so that the note-off can repeat them. Length and start share
// the unit of the clock's beat position; start has no meaning until the note leaves pending.
struct NoteRecord {
    int channel = 0;
    int note = 0;
    int velocity = 0;
    QUANTIZATION_RATE rate = QUANTIZE_IMMEDIATE;
    double length = 0.0;
    double start = 0.0;
};

constexpr int KEYS_PER_CHANNEL = 128;
// 2048, the number of distinct keys that schedule's clamping can produce, so neither map can
// outgrow its reservation.
constexpr unsigned MAX_NOTES = 16 * KEYS_PER_CHANNEL;

// A rate without a grid fires at every call.
bool gridFires(QUANTIZATION_RATE rate, const Clock& clock) {
    const Clock::BeatCounter* grid = gridOfRate(rate, clock);
    return grid == nullptr || grid->triggered;
}

}  // namespace

const Clock::BeatCounter* gridOfRate(QUANTIZATION_RATE rate, const Clock& clock) {
    switch (rate) {
        case QUANTIZE_QUARTER:
            return &clock.beat4Counter();
        case QUANTIZE_EIGHTH:
            return &clock.beat8Counter();
        case QUANTIZE_SIXTEENTH:
            return &clock.beat16Counter();
        case QUANTIZE_THIRTY_SECOND:
            return &clock.beat32Counter();
        default:
            return nullptr;
    }
}

// Has to cover the same rates as gridOfRate, so that a rate has a step length exactly when it has
// a grid.
double quarterNotesOfRate(QUANTIZATION_RATE rate) {
    switch (rate) {
        case QUANTIZE_QUARTER:
            return 1.0;
        case QUANTIZE_EIGHTH:
            return 0.5;
        case QUANTIZE_SIXTEENTH:
            return 0.25;
        case QUANTIZE_THIRTY_SECOND:
            return 0.125;
        default:
            return 0.0;
    }
}

class Quantizer::Impl {
public:
    // Keyed by channel, then note.
    using NoteMap = boost::container::flat_map<int, NoteRecord>;

    // Reserving up front keeps later inserts from allocating on the render thread.
    Impl() {
        pending.reserve(MAX_NOTES);
        sounding.reserve(MAX_NOTES);
    }

    void endSoundingNotes(const Clock& clock);
    void startPendingNotes(const Clock& clock);

    MidiQueue output;
    NoteMap pending;
    NoteMap sounding;
};

// Must run before startPendingNotes, because it looks into pending for notes about to start on a
// key that still sounds.
void Quantizer::Impl::endSoundingNotes(const Clock& clock) {
    const double now = clock.beatPosition();
    for (auto entry = sounding.begin(); entry != sounding.end();) {
        const NoteRecord& note = entry->second;
        const auto next = pending.find(entry->first);
        // The same test on the same clock decides in startPendingNotes, so a key is freed here
        // exactly when its successor starts in this block.
        const bool retriggered = next != pending.end() && gridFires(next->second.rate, clock);
        // A note of length 0.5 started at beat 4 ends at the first block whose position is 4.5 or
        // later. The separate zero test ends such a note even if the position has moved back
        // behind its start, and the negated comparison also ends a note whose sum is not a number.
        if (note.length == 0.0 || !(note.start + note.length > now) || retriggered) {
            output.push_back(noteOffMessage(note.channel, note.note, note.velocity));
            entry = sounding.erase(entry);
        } else {
            ++entry;
        }
    }
}

void Quantizer::Impl::startPendingNotes(const Clock& clock) {
    for (auto entry = pending.begin(); entry != pending.end();) {
        NoteRecord& note = entry->second;
        if (!gridFires(note.rate, clock)) {
            ++entry;
            continue;
        }
        output.push_back(noteOnMessage(note.channel, note.note, note.velocity));
        note.start = clock.beatPosition();
        // The start has to be set before this copy. Insert would leave an existing entry as it is,
        // but endSoundingNotes has already removed the key.
        sounding.insert(*entry);
        entry = pending.erase(entry);
    }
}

Quantizer::Quantizer() : impl_(std::make_unique<Impl>()) {}

Quantizer::~Quantizer() = default;

void Quantizer::schedule(int channel, int note, int velocity, QUANTIZATION_RATE rate, double length) {
    NoteRecord record;
    record.channel = std::clamp(channel, 0, 15);
    record.note = toDataByte(note);
    record.velocity = toDataByte(velocity);
    record.rate = rate;
    record.length = length;
    // Channel 2, note 60 gives key 316; the clamped note stays below 128, so channels cannot
    // overlap. Emplace does nothing if the key is already waiting.
    impl_->pending.emplace(record.channel * KEYS_PER_CHANNEL + record.note, record);
}

const MidiQueue& Quantizer::process(const Clock& clock) {
    impl_->output.clear();
    // After a rewind, stored starts may lie ahead of the new position and would keep notes
    // sounding far too long. Pending notes stay and can still start in this call.
    if (clock.isRewinded()) {
        for (const auto& [key, note] : impl_->sounding) {
            impl_->output.push_back(noteOffMessage(note.channel, note.note, 0));
        }
        impl_->sounding.clear();
    }
    impl_->endSoundingNotes(clock);
    impl_->startPendingNotes(clock);
    return impl_->output;
}

const MidiQueue& Quantizer::flush() {
    impl_->output.clear();
    // Waiting notes have sent no note-on, so they need no note-off.
    impl_->pending.clear();
    for (const auto& [key, note] : impl_->sounding) {
        impl_->output.push_back(noteOffMessage(note.channel, note.note, 0));
    }
    impl_->sounding.clear();
    return impl_->output;
}

}  // namespace Drevik::MIDI
