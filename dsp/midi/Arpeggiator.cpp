/*
 * Turns held keys into a stepped note sequence. For each block, process first updates the held
 * keys from the incoming messages, then settles the step counter, and on a firing step builds the
 * octave-spread note set and hands it to the current generator. The generator picks an entry,
 * playNote schedules it in the quantizer, and the quantizer's output follows the messages passed
 * through. takeOver fills the held keys when the effector comes on; dispose ends the scheduled
 * notes and hands the keys back.
 */
#include "dsp/midi/Arpeggiator.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "dsp/midi/ArpeggiatorImpl.hpp"
#include "dsp/midi/PatternGenelators.hpp"
#include "engine/SafeConversion.hpp"

namespace Drevik::MIDI {
namespace {

constexpr unsigned MAX_OCTAVE_RANGE = 8;
constexpr int NOTES_PER_OCTAVE = 12;

bool isStyle(int style) { return style >= Arpeggiator::STYLE_UP && style <= Arpeggiator::STYLE_PROGRAMMED; }

}  // namespace

// The order of the generators must follow the ARPEGGIO_STYLE values, since setStyle indexes them
// with style - 1. steps_ gets its size here once, and that size bounds every later step length.
Arpeggiator::Impl::Impl(unsigned numberOfSteps)
    : generators_{std::make_unique<UpPatternGenelator>(*this),     std::make_unique<DownPatternGenelator>(*this),
                  std::make_unique<UpDownPatternGenelator>(*this), std::make_unique<DownUpPatternGenelator>(*this),
                  std::make_unique<RandomPatternGenelator>(*this), std::make_unique<ProgramedPatternGenelator>(*this)},
      stepLength_(std::max(numberOfSteps, 1u)),
      steps_(std::max(numberOfSteps, 1u)) {
    generator = generators_[0].get();
    heldKeys_.reserve(MAX_PRESSED_NOTES);
    noteSet_.reserve(MAX_PRESSED_NOTES);
}

Arpeggiator::Impl::~Impl() = default;

void Arpeggiator::Impl::setStyle(ARPEGGIO_STYLE style) {
    // An unchanged style returns early, so setting it again does not restart the pattern.
    if (!isStyle(style) || generator->style() == style) {
        return;
    }
    generator = generators_[style - 1].get();
    generator->restart();
}

void Arpeggiator::Impl::setStepLength(unsigned steps) {
    const auto available = static_cast<unsigned>(steps_.size());
    stepLength_.store(std::min(std::max(steps, 1u), available), std::memory_order_relaxed);
}

Arpeggiator::Step& Arpeggiator::Impl::step(unsigned i) { return steps_[i % stepLength()]; }

unsigned Arpeggiator::Impl::currentStepNumber() const {
    return currentStep_.load(std::memory_order_relaxed) % stepLength();
}

// stepBeats has to fall back to sixteenths as well, or note lengths would no longer match the
// grid.
const Clock::BeatCounter& Arpeggiator::Impl::grid(const Clock& clock) const {
    const Clock::BeatCounter* rateGrid = gridOfRate(rate, clock);
    return rateGrid != nullptr ? *rateGrid : clock.beat16Counter();
}

double Arpeggiator::Impl::stepBeats(const TimeSignature& timeSignature) const {
    const double ofRate = quarterNotesOfRate(rate);
    const double quarterNotes = ofRate > 0.0 ? ofRate : quarterNotesOfRate(QUANTIZE_SIXTEENTH);
    // The clock counts beats of the metre's denominator: a 6/8 beat is an eighth note.
    const int denominator = timeSignature.denominator > 0 ? timeSignature.denominator : 4;
    // A sixteenth is 0.25 quarter notes: 0.25 beats in 4/4, but 0.25 * 8 / 4 = 0.5 beats in 6/8.
    return quarterNotes * denominator / 4.0;
}

void Arpeggiator::Impl::playNote(const PressedNote& entry, const Step& step, const TimeSignature& timeSignature) {
    if (entry.velocity < 1) {
        return;
    }
    // At least 1, because a MIDI note-on with velocity 0 means note-off. A factor of 0.5 on
    // velocity 101 truncates to 50.
    const int velocity = std::max(1, saturatingTruncate<int>(static_cast<double>(step.velocity()) * entry.velocity));
    // Summed in 64 bits so that a huge transposition cannot overflow before the clamp to 0..127.
    const std::int64_t note = static_cast<std::int64_t>(entry.note) + step.transpose();
    const double duration = step.duration();
    const double beats = stepBeats(timeSignature);
    double length = 0.0;
    if (duration <= 1.0) {
        length = beats * duration * gate;
    } else {
        // Tied steps sound whole; the gate shortens only the last part.
        double wholeSteps = 0.0;
        // A duration of 2.5 with gate 0.5 lasts 2 + 0.5 * 0.5 = 2.25 steps; a duration of 2 lasts
        // both steps in full.
        const double lastPart = std::modf(duration, &wholeSteps);
        length = beats * (wholeSteps + lastPart * gate);
    }
    const auto clampedNote = static_cast<int>(std::clamp<std::int64_t>(note, 0, 127));
    quantizer_.schedule(entry.channel, clampedNote, velocity, QUANTIZE_IMMEDIATE, length);
}

void Arpeggiator::Impl::buildNoteSet() {
    noteSet_.clear();
    for (const PressedNote& key : heldKeys_) {
        for (unsigned octave = 0; octave <= octaveRange; ++octave) {
            const int note = key.note + NOTES_PER_OCTAVE * static_cast<int>(octave);
            // A note above 127 falls back to the key itself, which the set already holds and so
            // ignores: key 120 with one extra octave stays one entry.
            noteSet_.insert({key.channel, note < 128 ? note : key.note, key.velocity});
        }
    }
}

void Arpeggiator::Impl::takeOver(const PressedNoteSet& keys) {
    for (const PressedNote& key : keys) {
        heldKeys_.insert(key);
    }
}

const MidiQueue& Arpeggiator::Impl::process(const MidiQueue& in, const Clock& clock) {
    output_.clear();
    bool keyOn = false;
    for (const MidiMessage& raw : in) {
        const MidiMessage message = inDataRange(raw);
        if (isNoteOn(message)) {
            // Pressing a held key again keeps its first velocity, as the set ignores the
            // duplicate, but it still counts as a new key.
            heldKeys_.insert({channelOf(message), message.data1, message.data2});
            keyOn = true;
        } else if (isNoteOff(message)) {
            // A key the arpeggiator does not hold ends a note that sounded before it took over.
            if (heldKeys_.erase({channelOf(message), message.data1, 0}) == 0) {
                output_.push_back(message);
            }
        } else {
            output_.push_back(message);
        }
    }

    if (!syncToKeyOn) {
        // Negative song positions wrap; the step index stays in range either way.
        counter_ = static_cast<unsigned>(grid(clock).index);
    } else if (keyOn) {
        counter_ = 0;
    }

    // A key played within the first quarter of a grid step starts at once.
    const Clock::BeatCounter& stepGrid = grid(clock);
    const double sinceGridLine = stepGrid.distanceToTrigger();
    // A key that arrives later than that waits for the next grid line; with key sync the counter
    // stays at 0 until then.
    const bool fire = stepGrid.triggered || (keyOn && sinceGridLine >= 0.0 && sinceGridLine < 0.25);
    if (fire) {
        const Step& current = step(counter_);
        if (!heldKeys_.empty() && current.active()) {
            buildNoteSet();
            generator->nextNote(noteSet_, counter_, counter_ % stepLength(), current, clock.timeSignature());
        }
        // Advances even when the step is inactive or no key is held, so rests take their time.
        // Without key sync the counter comes from the song position instead.
        if (syncToKeyOn) {
            ++counter_;
        }
    }
    // The step counter as the block leaves it: with sync to key-on already past the step that
    // fired, so the step flags read for this block are the next step's.
    currentStep_.store(counter_, std::memory_order_relaxed);

    // Runs on every block, not just when a step fires, and after the step has scheduled its note.
    const MidiQueue& notes = quantizer_.process(clock);
    append(output_, notes);
    return output_;
}

const MidiQueue& Arpeggiator::Impl::dispose() {
    output_.clear();
    // The generated notes end before the keys sound again; in the other order a note-off could cut
    // a key of the same pitch.
    const MidiQueue& ended = quantizer_.flush();
    append(output_, ended);
    // Keys still down sound directly from now on.
    for (const PressedNote& key : heldKeys_) {
        output_.push_back(noteOnMessage(key.channel, key.note, key.velocity));
    }
    // takeOver only adds keys, so any left here would still count as held at the next activation.
    heldKeys_.clear();
    return output_;
}

Arpeggiator::Arpeggiator(unsigned numberOfSteps) : impl_(std::make_unique<Impl>(numberOfSteps)) {}

Arpeggiator::~Arpeggiator() = default;

void Arpeggiator::setSyncToKeyOn(bool sync) { impl_->syncToKeyOn = sync; }
void Arpeggiator::setRate(QUANTIZATION_RATE rate) { impl_->rate = rate; }
void Arpeggiator::setOctaveRange(unsigned octaves) { impl_->octaveRange = std::min(octaves, MAX_OCTAVE_RANGE); }
void Arpeggiator::setDuration(float gate) { impl_->gate = gate < 0.0f ? 0.0f : gate; }
void Arpeggiator::setStyle(ARPEGGIO_STYLE style) { impl_->setStyle(style); }
Arpeggiator::ARPEGGIO_STYLE Arpeggiator::style() const { return impl_->generator->style(); }
unsigned Arpeggiator::stepLength() const { return impl_->stepLength(); }
void Arpeggiator::setStepLength(unsigned steps) { impl_->setStepLength(steps); }
Arpeggiator::Step& Arpeggiator::step(unsigned i) { return impl_->step(i); }
void Arpeggiator::setPatternLength(unsigned length) { impl_->generator->setPatternLength(length); }
unsigned Arpeggiator::currentStepNumber() const { return impl_->currentStepNumber(); }

bool Arpeggiator::_prepareProcess(const PressedNoteSet& pressedNotes) {
    impl_->takeOver(pressedNotes);
    // Their direct notes end; the arpeggiator plays them from now on.
    return true;
}

const MidiQueue& Arpeggiator::_process(const MidiQueue& in, const Clock& clock) { return impl_->process(in, clock); }

const MidiQueue& Arpeggiator::_dispose() { return impl_->dispose(); }

}  // namespace Drevik::MIDI
