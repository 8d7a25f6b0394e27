/*
 * Turns an arpeggiator step into one note of the pressed set: nextNote asks a pattern's pick for a
 * position in the set and hands the note found there to the owner to play. The pick methods hold
 * no state of their own and return only positions counted from the lowest note. The up, down and
 * alternating patterns derive theirs from the wrapped counter, the others from a random value or
 * from the step's program.
 */
#include "dsp/midi/PatternGenelators.hpp"

#include <algorithm>
#include <cstdint>

#include "dsp/ProcessRandom.hpp"

namespace Drevik::MIDI {
namespace {

// Position must be below noteCount, or the unsigned subtraction wraps around.
std::size_t descending(std::size_t position, std::size_t noteCount) { return noteCount - 1 - position; }

}  // namespace

void Arpeggiator::Impl::iPatternGenelator::nextNote(const PressedNoteSet& notes, unsigned counter, unsigned stepIndex,
                                                    const Step& step, const TimeSignature& timeSignature) {
    // The set must not be empty: the patterns take remainders by its size or count back from its
    // last position.
    const std::size_t position = pick(notes.size(), counter, stepIndex, step);
    owner_.playNote(*notes.nth(position), step, timeSignature);
}

std::size_t UpPatternGenelator::pick(std::size_t noteCount, unsigned counter, unsigned /*stepIndex*/,
                                     const Arpeggiator::Step& /*step*/) {
    // The pattern length wraps before the note count does: length 3 over 2 notes gives positions
    // 0, 1, 0, 0, 1, 0.
    return patternPosition(counter) % noteCount;
}

std::size_t DownPatternGenelator::pick(std::size_t noteCount, unsigned counter, unsigned /*stepIndex*/,
                                       const Arpeggiator::Step& /*step*/) {
    return descending(patternPosition(counter) % noteCount, noteCount);
}

std::size_t UpDownPatternGenelator::pick(std::size_t noteCount, unsigned counter, unsigned stepIndex,
                                         const Arpeggiator::Step& /*step*/) {
    const std::size_t position = patternPosition(counter) % noteCount;
    // Direction follows stepIndex, while the position follows the counter. With 3 notes, and both
    // running unwrapped from 0, the positions are 0, 1, 2, 2, 1, 0, so the notes at the turns play
    // twice.
    const bool downward = (stepIndex / noteCount) % 2 == 1;
    return downward ? descending(position, noteCount) : position;
}

std::size_t DownUpPatternGenelator::pick(std::size_t noteCount, unsigned counter, unsigned stepIndex,
                                         const Arpeggiator::Step& /*step*/) {
    const std::size_t position = patternPosition(counter) % noteCount;
    // Mirror of up-down: 3 notes give 2, 1, 0, 0, 1, 2.
    const bool upward = (stepIndex / noteCount) % 2 == 1;
    return upward ? position : descending(position, noteCount);
}

std::size_t RandomPatternGenelator::pick(std::size_t noteCount, unsigned /*counter*/, unsigned /*stepIndex*/,
                                         const Arpeggiator::Step& /*step*/) {
    // At most a few hundred notes against 2^31 values: the remainder's bias is negligible.
    return static_cast<std::size_t>(DSP::processRandom()) % noteCount;
}

std::size_t ProgramedPatternGenelator::pick(std::size_t noteCount, unsigned /*counter*/, unsigned /*stepIndex*/,
                                            const Arpeggiator::Step& step) {
    // Wide enough to negate the lowest program.
    const std::int64_t program = step.program();
    const auto count = static_cast<std::int64_t>(noteCount);
    if (program >= 0) {
        return static_cast<std::size_t>(std::min(program, count - 1));
    }
    // With 3 notes, program -1 gives offset 0 and so position 2, the highest; -5 is limited to 3,
    // offset 2, position 0.
    return descending(static_cast<std::size_t>(std::min(-program, count) - 1), noteCount);
}

}  // namespace Drevik::MIDI
