// Reads arbitrary bytes as an arpeggiator record in either format: whatever reads leaves every
// setting in its range and writes back to text that reads again to the same text, and the record
// then drives the arpeggiator over a chord for a few bars without a note out of range.
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <stdexcept>
#include <string>

#include "dsp/midi/Arpeggiator.hpp"
#include "engine/Clock.hpp"
#include "engine/GrooveClockAdapter.hpp"
#include "engine/MidiMessage.hpp"
#include "synth/ArpeggiatorData.hpp"

namespace {

using namespace Drevik;

void checkRanges(const ArpeggiatorData& record) {
    auto unit = [](float value) { return value >= 0.0f && value <= 1.0f; };
    if (!unit(record.swing) || !unit(record.duration) || !unit(record.accent) || !unit(record.staccato)) std::abort();
    if (record.style > 5 || record.octaveRange > 2 || record.rate > 2) std::abort();
    if (record.stepLength < 2 || record.stepLength > 16 || record.patternLength < 2 || record.patternLength > 16) {
        std::abort();
    }
    for (const ArpeggiatorData::Step& step : record.steps) {
        if (step.transpose < 0 || step.transpose > 12) std::abort();
    }
}

void play(const ArpeggiatorData& record) {
    MIDI::Arpeggiator arpeggiator(ArpeggiatorData::NUMBER_OF_STEPS);
    record.setupArpeggiator(arpeggiator);
    arpeggiator.activate(true);
    Clock clock;
    GrooveClockAdapter groove;
    const std::deque<MidiMessage> chord{MidiMessage(0x90, 0, 60, 100), MidiMessage(0x90, 0, 64, 90),
                                        MidiMessage(0x90, 0, 127, 127)};
    const std::deque<MidiMessage> nothing;
    constexpr double BEATS_PER_BLOCK = 512.0 / 48000.0 * 2.0;  // 512 frames at 120 BPM
    for (int block = 0; block < 64; ++block) {
        if (block > 0) clock.hostSync_post(512, 48000.0f);
        clock.hostSync_pre(TimeSignature{4, 4}, 120.0, block * BEATS_PER_BLOCK, 0.0);
        groove.process(&clock, record.swing, 0.0);
        for (const MidiMessage& message : arpeggiator.process(block == 0 ? chord : nothing, groove)) {
            if (message.data1 > 127 || message.data2 > 127) std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    ArpeggiatorData record;
    try {
        record.deserialize(text);
    } catch (const std::invalid_argument&) {
        return 0;  // a first line that is not a number: the document fails to load
    }
    checkRanges(record);

    const std::string written = record.serialize();
    ArpeggiatorData again;
    if (!again.deserialize(written)) std::abort();
    checkRanges(again);
    if (again.serialize() != written) std::abort();

    play(record);
    return 0;
}
