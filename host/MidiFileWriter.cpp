/*
 * Turns events placed at absolute ticks into the bytes of a standard MIDI file. Adding an event
 * encodes its message at once, status byte first, and stores it with its tick, so callers may add
 * events in whatever order suits them. Sorting, delta times and running status wait until bytes()
 * runs, because they depend on which event ends up before which. bytes() changes nothing in the
 * writer, so it can be called again after more events are added; write() sends its result through
 * a temporary file.
 */
#include "host/MidiFileWriter.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <numeric>
#include <stdexcept>

#include "host/MidiFileBytes.hpp"
#include "host/TemporaryOutputFile.hpp"

namespace Drevik::Host {
namespace {

using namespace MidiFileBytes;

// Seven bits go into each byte, highest group first, and the top bit is set on all but the last.
// The first loop collects groups lowest first and runs at least once, so 0 becomes a single zero
// byte. For example 200 splits into 0x48 and 1 and is written as 0x81 0x48.
void appendVariableLength(std::vector<std::uint8_t>& out, std::uint64_t value) {
    // The four groups below hold 28 bits; a larger value would run past the array.
    if (value > LARGEST_VARIABLE_LENGTH) {
        throw std::length_error("a MIDI length or delta time above 2^28 - 1");
    }
    std::uint8_t groups[4];
    int count = 0;
    do {
        groups[count++] = value & 0x7F;
        value >>= 7;
    } while (value != 0);
    while (count > 1) {
        out.push_back(groups[--count] | 0x80);
    }
    out.push_back(groups[0]);
}

// Writes the lowest count bytes of value, so 480 with a count of 2 becomes 0x01 0xE0.
void appendBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int count) {
    for (int shift = 8 * (count - 1); shift >= 0; shift -= 8) {
        out.push_back((value >> shift) & 0xFF);
    }
}

}  // namespace

void MidiFileWriter::Track::addMessage(std::uint64_t tick, const MidiMessage& message) {
    const auto status = static_cast<std::uint8_t>(message.status);
    if (!isChannelStatus(status)) {
        throw std::invalid_argument("only channel messages go into a track as MIDI messages");
    }
    // A data byte with its top bit set would be read as a status byte, hence the mask.
    std::vector<std::uint8_t> bytes{status, static_cast<std::uint8_t>(message.data1 & 0x7F)};
    // Readers expect no second data byte after these statuses and would take one for the next
    // delta time.
    if (!hasOneDataByte(status)) {
        bytes.push_back(message.data2 & 0x7F);
    }
    events.push_back({tick, std::move(bytes)});
}

// Both events are stored at once, so a length of 0 keeps the note-on ahead of its note-off.
void MidiFileWriter::Track::addNote(std::uint64_t tick, std::uint64_t length, int channel, int key, int velocity) {
    addMessage(tick, MidiMessage(0x90, channel, key, velocity));
    addMessage(tick + length, MidiMessage(0x80, channel, key, 0));
}

void MidiFileWriter::Track::addTempo(std::uint64_t tick, double bpm) {
    // Written as a negated comparison so that NaN is refused too.
    if (!(bpm > 0.0) || !std::isfinite(bpm)) {
        throw std::invalid_argument("a tempo needs a positive bpm");
    }
    // The file holds microseconds per quarter note in three bytes: 120 bpm is 500000, stored as
    // 0x07 0xA1 0x20. The clamp keeps very slow and very fast tempos within 1 and the 24-bit
    // limit.
    const auto microseconds = static_cast<std::uint32_t>(std::clamp(std::lround(60e6 / bpm), 1L, 0xFFFFFFL));
    const std::uint8_t data[] = {static_cast<std::uint8_t>(microseconds >> 16),
                                 static_cast<std::uint8_t>(microseconds >> 8), static_cast<std::uint8_t>(microseconds)};
    addMeta(tick, META_TEMPO, data);
}

void MidiFileWriter::Track::addTimeSignature(std::uint64_t tick, TimeSignature timeSignature) {
    const auto denominator = static_cast<unsigned>(timeSignature.denominator);
    if (timeSignature.numerator < 1 || timeSignature.numerator > 255 || timeSignature.denominator < 1 ||
        !std::has_single_bit(denominator)) {
        throw std::invalid_argument("a time signature needs a numerator of 1..255 and a power-of-two denominator");
    }
    // 24 MIDI clocks per metronome click and 8 thirty-second notes per quarter note.
    const std::uint8_t data[] = {static_cast<std::uint8_t>(timeSignature.numerator),
                                 static_cast<std::uint8_t>(std::countr_zero(denominator)), 24, 8};
    addMeta(tick, META_TIME_SIGNATURE, data);
}

void MidiFileWriter::Track::addMeta(std::uint64_t tick, std::uint8_t type, std::span<const std::uint8_t> data) {
    std::vector<std::uint8_t> bytes{META, type};
    // The length counts the data alone, not the type byte before it.
    appendVariableLength(bytes, data.size());
    bytes.insert(bytes.end(), data.begin(), data.end());
    events.push_back({tick, std::move(bytes)});
}

void MidiFileWriter::Track::addSystemExclusive(std::uint64_t tick, std::span<const std::uint8_t> data) {
    std::vector<std::uint8_t> bytes{SYSTEM_EXCLUSIVE};
    appendVariableLength(bytes, data.size());
    bytes.insert(bytes.end(), data.begin(), data.end());
    events.push_back({tick, std::move(bytes)});
}

MidiFileWriter::MidiFileWriter(int format, std::uint16_t division) : format(format), division(division) {
    if (format < 0 || format > 2) {
        throw std::invalid_argument("MIDI file format 0, 1 or 2");
    }
}

// A deque does not move its elements when one is added at the end.
MidiFileWriter::Track& MidiFileWriter::addTrack() { return tracks.emplace_back(); }

std::vector<std::uint8_t> MidiFileWriter::bytes() const {
    std::vector<std::uint8_t> out{'M', 'T', 'h', 'd'};
    // The header length: three fields of two bytes follow.
    appendBigEndian(out, 6, 4);
    appendBigEndian(out, format, 2);
    appendBigEndian(out, static_cast<std::uint32_t>(tracks.size()), 2);
    appendBigEndian(out, division, 2);

    for (const Track& track : tracks) {
        // Indices are sorted instead of the events, which stay in the order they were added.
        std::vector<std::size_t> order(track.events.size());
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), [&track](std::size_t a, std::size_t b) {
            return track.events[a].tick < track.events[b].tick;
        });

        std::vector<std::uint8_t> body;
        std::uint64_t tick = 0;
        std::uint8_t lastStatus = 0;
        for (const std::size_t index : order) {
            const Track::Event& event = track.events[index];
            appendVariableLength(body, event.tick - tick);
            tick = event.tick;
            const std::uint8_t status = event.bytes.front();
            // Two note-ons on one channel, 90 3C 64 and 90 40 64, are written with the second cut
            // to 40 64.
            const bool omitStatus = runningStatus && isChannelStatus(status) && status == lastStatus;
            body.insert(body.end(), event.bytes.begin() + (omitStatus ? 1 : 0), event.bytes.end());
            // Meta and system-exclusive events cancel running status, so the next channel message
            // spells out its status again.
            lastStatus = isChannelStatus(status) ? status : 0;
        }
        // Taking the larger tick keeps this unsigned subtraction from wrapping when the set end
        // lies before the last event.
        appendVariableLength(body, std::max(track.endTick, tick) - tick);
        body.insert(body.end(), {META, META_END_OF_TRACK, 0});

        out.insert(out.end(), {'M', 'T', 'r', 'k'});
        // The chunk's length stands before its data, so the body is built apart first.
        appendBigEndian(out, static_cast<std::uint32_t>(body.size()), 4);
        out.insert(out.end(), body.begin(), body.end());
    }
    return out;
}

void MidiFileWriter::write(const std::filesystem::path& path) const {
    TemporaryOutputFile output(path);
    output.write(bytes());
    output.commit();
}

}  // namespace Drevik::Host
