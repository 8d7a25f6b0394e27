/*
 * Reads a standard MIDI file of format 0 or 1 into a MidiSong whose messages carry seconds and
 * sample times. readMidiFile loads the bytes and adds the path to messages; parseMidiFile checks
 * the header and has readTrack collect the tracks one after another into a shared SongParts, timed
 * in ticks. Times are worked out only after the last track, because a tempo change in one track
 * applies to the others too. Damaged structure throws FileError, while a tempo or time signature
 * that cannot be used becomes a warning.
 */
#include "host/MidiFileReader.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "host/FileError.hpp"
#include "host/MidiFileBytes.hpp"

namespace Drevik::Host {
namespace {

using namespace MidiFileBytes;

// Far beyond any real song; keeps a hostile file from taking all the memory (each event read
// takes about twenty times its bytes).
constexpr std::size_t MAXIMUM_FILE_BYTES = 256u << 20;
// Together with the limit on a song's length this keeps sample times far inside 64 bits: 86,400
// seconds at 10 MHz are 864,000,000,000 samples.
constexpr double MAXIMUM_SAMPLE_RATE = 10e6;

// The file stores a denominator as a power of two, so 7 allows up to 1 << 7 = 128.
constexpr unsigned LARGEST_DENOMINATOR_EXPONENT = 7;

std::string hexByte(unsigned value) {
    constexpr char DIGITS[] = "0123456789ABCDEF";
    return std::string("0x") + DIGITS[(value >> 4) & 0xF] + DIGITS[value & 0xF];
}

// Reads one chunk's bytes, refusing every read past its end. Failures name the place (a track
// or the header) and the byte offset in the file.
class ByteReader {
public:
    // The reader keeps a view and copies nothing, so the file's bytes must outlive it. fileOffset
    // is where the view starts in the file: after a 14-byte header chunk, the first track's body
    // starts at 22.
    ByteReader(std::span<const std::uint8_t> bytes, std::size_t fileOffset, std::string place)
        : bytes(bytes), fileOffset(fileOffset), place(std::move(place)) {}

    bool atEnd() const { return position == bytes.size(); }
    // position never passes the end, so this subtraction cannot wrap around.
    std::size_t remaining() const { return bytes.size() - position; }
    std::size_t offset() const { return fileOffset + position; }

    std::uint8_t peek() const {
        if (atEnd()) fail("cut off in the middle of an event");
        return bytes[position];
    }

    std::uint8_t byte() {
        const std::uint8_t value = peek();
        ++position;
        return value;
    }

    // The most significant byte comes first: 00 00 01 E0 gives 480. A count above 4 would push the
    // first bytes out of the result.
    std::uint32_t bigEndian(int count) {
        std::uint32_t value = 0;
        for (int i = 0; i < count; ++i) {
            value = (value << 8) | byte();
        }
        return value;
    }

    // At most four bytes of seven bits each, the last with its top bit clear.
    std::uint32_t variableLength() {
        // 81 48 gives (1 << 7) | 0x48 = 200. Four bytes hold 28 bits, so the shifts lose nothing.
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            const std::uint8_t part = byte();
            value = (value << 7) | (part & 0x7F);
            if ((part & 0x80) == 0) {
                return value;
            }
        }
        fail("a variable-length number runs past four bytes");
    }

    std::span<const std::uint8_t> take(std::uint32_t count) {
        // The count comes from the file, so it is compared with what remains before the position
        // moves or a view is made.
        if (count > remaining()) {
            fail("an event claims " + std::to_string(count) + " bytes, but only " + std::to_string(remaining()) +
                 " remain");
        }
        const auto part = bytes.subspan(position, count);
        position += count;
        return part;
    }

    // The offset is that of the next unread byte. Callers that want to name a faulty byte
    // therefore peek at it and fail before reading it.
    [[noreturn]] void fail(const std::string& reason) const {
        throw FileError(place + " at byte " + std::to_string(offset()) + ": " + reason);
    }

private:
    std::span<const std::uint8_t> bytes;
    std::size_t position = 0;
    std::size_t fileOffset;
    std::string place;
};

// isTempo tells which of the last two fields counts; the other one is left at zero or its default.
struct ClockEvent {
    std::uint64_t tick;
    bool isTempo;
    std::uint32_t microsecondsPerQuarterNote;
    TimeSignature timeSignature;
};

// A channel message as read, with its place among the messages of its tick: note-offs go
// first, so that a later track's note-off cannot end the note an earlier track has just
// started on that key, except the note-off that ends a note its own track started at that
// very tick, which stays after it.
struct ReadMessage {
    TimedMidiMessage timed;
    bool beforeOthersOfItsTick;
};

// What all tracks add to, in the order they are read. endTick is the latest end of any track.
struct SongParts {
    std::vector<ReadMessage> messages;
    std::vector<ClockEvent> clockEvents;
    std::vector<std::string> warnings;
    std::uint64_t endTick = 0;
};

constexpr int NOTE_OFF = 0x80;
constexpr int NOTE_ON = 0x90;

int dataByte(ByteReader& reader) {
    // Peeks first, so that the error gives the offset of the wrong byte itself.
    const std::uint8_t value = reader.peek();
    if (value & 0x80) {
        reader.fail("status byte " + hexByte(value) + " where a data byte belongs");
    }
    return reader.byte();
}

// A tempo or metre that cannot be played is left out, as other players leave it out, with a
// warning; the rest of the file plays.
void readMetaEvent(ByteReader& reader, int track, std::uint64_t tick, SongParts& parts) {
    const std::uint8_t type = reader.byte();
    // The data is taken whole for every type, so kinds of meta event not handled below are skipped
    // by their length.
    const auto data = reader.take(reader.variableLength());
    std::string fault;
    if (type == META_TEMPO) {
        // Three bytes, the highest first: 07 A1 20 is 500,000 microseconds, or 120 quarter notes a
        // minute. With fewer than three bytes none is touched.
        const std::uint32_t microseconds = data.size() < 3 ? 0 : (data[0] << 16) | (data[1] << 8) | data[2];
        if (data.size() < 3) {
            fault = "a tempo event of " + std::to_string(data.size()) + " bytes";
        } else if (microseconds == 0) {
            fault = "a tempo of zero microseconds per quarter note";
        } else {
            parts.clockEvents.push_back({tick, true, microseconds, {}});
        }
    } else if (type == META_TIME_SIGNATURE) {
        if (data.size() < 2) {
            fault = "a time signature event of " + std::to_string(data.size()) + " bytes";
        } else if (data[0] == 0 || data[1] > LARGEST_DENOMINATOR_EXPONENT) {
            fault = "a time signature of " + std::to_string(data[0]) + "/2^" + std::to_string(data[1]);
        } else {
            // The second byte is the exponent: 06 03 gives 6 and 1 << 3 = 8, a metre of 6/8.
            parts.clockEvents.push_back({tick, false, 0, {data[0], 1 << data[1]}});
        }
    }
    if (!fault.empty()) {
        parts.warnings.push_back("track " + std::to_string(track + 1) + " at tick " + std::to_string(tick) + ": " +
                                 fault + ", ignored");
    }
}

// The reader comes by value and covers this track's body alone, so a faulty event cannot run on
// into the next chunk.
void readTrack(ByteReader reader, int track, SongParts& parts) {
    std::uint64_t tick = 0;
    int runningStatus = 0;
    // The tick of each channel and key's latest note-on in this track.
    std::vector<std::uint64_t> noteOnTicks(16 * 128, std::numeric_limits<std::uint64_t>::max());
    while (!reader.atEnd()) {
        // Each event stores its distance from the one before, so ticks add up along the track and
        // never go back.
        tick += reader.variableLength();
        const std::uint8_t first = reader.peek();
        if (first == META) {
            reader.byte();
            // The time before the end mark has already been added, so a rest at the end of the
            // track counts towards the song's length. Bytes after the mark are ignored, and a
            // track without one ends with its chunk.
            if (reader.peek() == META_END_OF_TRACK) {
                break;
            }
            readMetaEvent(reader, track, tick, parts);
            continue;
        }
        if (first == SYSTEM_EXCLUSIVE || first == SYSTEM_EXCLUSIVE_CONTINUATION) {
            reader.byte();
            reader.take(reader.variableLength());
            continue;
        }
        if (first & 0x80) {
            // F0, F7 and FF were handled above, so this refuses F1 to F6 and F8 to FE, and only
            // channel statuses 80 to EF can become the running status.
            if (first > SYSTEM_EXCLUSIVE) reader.fail("system status byte " + hexByte(first) + " inside a track");
            runningStatus = reader.byte();
        } else if (runningStatus == 0) {
            reader.fail("data byte " + hexByte(first) + " with no status byte before it");
        }
        // Under running status the byte peeked at above is still unread and becomes the first data
        // byte: after 90 3C 64, a delta time and 40 64 are another note-on.
        const int data1 = dataByte(reader);
        const int data2 = hasOneDataByte(runningStatus) ? 0 : dataByte(reader);
        const MidiMessage message(runningStatus, data1, data2);
        // One slot per channel and key: channel nibble 2 and key 60 use slot 2 * 128 + 60 = 316.
        // The initial maximum stands for no note-on so far.
        std::uint64_t& noteOnTick = noteOnTicks[(message.status & 0x0F) * 128 + (data1 & 0x7F)];
        const bool noteOff = message.type() == NOTE_OFF;
        if (message.type() == NOTE_ON) noteOnTick = tick;
        // A note-off at tick 480 goes ahead if its note began at tick 0, but keeps its place if
        // the note began at 480, or it would come before its own note-on. Seconds and sample time
        // stay zero until parseMidiFile has the full tempo map.
        parts.messages.push_back({{tick, 0.0, 0, track, message}, noteOff && noteOnTick != tick});
    }
    parts.endTick = std::max(parts.endTick, tick);
}

TempoMap clockForDivision(std::uint16_t division) {
    if (division == 0) {
        throw FileError("the time division is zero");
    }
    // With the top bit clear the division is ticks per quarter note: 0x01E0 is 480.
    if ((division & 0x8000) == 0) {
        return TempoMap::metrical(division);
    }
    // The high byte holds the frame rate as a negative number in two's complement. For 0xE728, 256
    // - 0xE7 is 25 frames per second and 0x28 is 40 ticks per frame, so 1000 ticks a second.
    const int framesPerSecond = 256 - (division >> 8);
    const int ticksPerFrame = division & 0xFF;
    if (framesPerSecond != 24 && framesPerSecond != 25 && framesPerSecond != 29 && framesPerSecond != 30) {
        throw FileError("timecode division of " + std::to_string(framesPerSecond) + " frames per second");
    }
    if (ticksPerFrame == 0) {
        throw FileError("timecode division of zero ticks per frame");
    }
    // 29 stands for drop-frame timecode at 30000/1001 frames per second.
    const double frameRate = framesPerSecond == 29 ? 30000.0 / 1001.0 : framesPerSecond;
    return TempoMap::timecode(frameRate * ticksPerFrame);
}

// Bytes that are not printable ASCII appear as hex, so a damaged chunk name can still be shown in
// a message.
std::string chunkName(std::span<const std::uint8_t> id) {
    std::string name;
    for (const std::uint8_t c : id) {
        name += (c >= 0x20 && c < 0x7F) ? std::string(1, static_cast<char>(c)) : hexByte(c);
    }
    return name;
}

}  // namespace

MidiSong parseMidiFile(std::span<const std::uint8_t> bytes, double sampleRate) {
    // Written with negations so that NaN is refused as well. A wrong rate is the caller's error,
    // not the file's, hence the different exception.
    if (!(sampleRate > 0.0) || !(sampleRate <= MAXIMUM_SAMPLE_RATE)) {
        throw std::invalid_argument("sample rate out of range");
    }
    constexpr std::string_view HEADER_ID = "MThd";
    // Eight bytes cover the chunk's name and length; the size test must come first, since
    // std::equal reads four bytes unchecked.
    if (bytes.size() < 8 || !std::equal(HEADER_ID.begin(), HEADER_ID.end(), bytes.begin())) {
        throw FileError("not a MIDI file (it does not start with an MThd header)");
    }
    ByteReader file(bytes, 0, "file");
    file.take(4);
    const std::uint32_t headerLength = file.bigEndian(4);
    if (headerLength < 6 || headerLength > file.remaining()) {
        throw FileError("the MThd header claims " + std::to_string(headerLength) + " bytes");
    }
    // Takes the length the header claims, not just the six bytes used, so a longer header is
    // passed over and the first track is found behind it.
    ByteReader header(file.take(headerLength), 8, "header");
    const int format = static_cast<int>(header.bigEndian(2));
    const int trackCount = static_cast<int>(header.bigEndian(2));
    const auto division = static_cast<std::uint16_t>(header.bigEndian(2));
    if (format > 1) {
        throw FileError("MIDI format " + std::to_string(format) + " is not supported (only formats 0 and 1)");
    }
    if (trackCount == 0) {
        throw FileError("the file has no tracks");
    }
    MidiSong song{format, trackCount, clockForDivision(division), {}, 0.0, 0, {}};

    SongParts parts;
    // track moves on only after an MTrk chunk; chunks of other kinds are skipped by their length
    // and not counted. Whatever follows the last announced track is not read.
    for (int track = 0; track < trackCount;) {
        if (file.remaining() < 8) {
            throw FileError("the file ends after " + std::to_string(track) + " of " + std::to_string(trackCount) +
                            " tracks");
        }
        const std::size_t chunkOffset = file.offset();
        const auto id = file.take(4);
        const std::uint32_t length = file.bigEndian(4);
        if (length > file.remaining()) {
            throw FileError("chunk \"" + chunkName(id) + "\" at byte " + std::to_string(chunkOffset) + " claims " +
                            std::to_string(length) + " bytes, but only " + std::to_string(file.remaining()) +
                            " follow");
        }
        const std::size_t bodyOffset = file.offset();
        const auto body = file.take(length);
        if (chunkName(id) == "MTrk") {
            readTrack(ByteReader(body, bodyOffset, "track " + std::to_string(track + 1)), track, parts);
            ++track;
        }
    }

    // Tracks were read one after another; a stable sort by tick keeps track and file order.
    const auto byTick = [](const ClockEvent& a, const ClockEvent& b) { return a.tick < b.tick; };
    std::stable_sort(parts.clockEvents.begin(), parts.clockEvents.end(), byTick);
    // Events of one tick are added in track order, then in file order.
    for (const ClockEvent& event : parts.clockEvents) {
        if (event.isTempo) {
            song.tempoMap.addTempo(event.tick, event.microsecondsPerQuarterNote);
        } else {
            song.tempoMap.addTimeSignature(event.tick, event.timeSignature);
        }
    }

    song.endSeconds = song.tempoMap.secondsAt(parts.endTick);
    // Tested before std::llround so that the product stays in range; the negated form also catches
    // NaN.
    if (!(song.endSeconds <= MAXIMUM_SONG_SECONDS)) {
        throw FileError("the song lasts longer than 24 hours");
    }
    song.endSampleTime = std::llround(song.endSeconds * sampleRate);
    // Sorts by tick, then puts the marked note-offs first. If track 1 starts a key at tick 480 and
    // track 2 ends an earlier note on it at 480, the note-off comes first and the new note keeps
    // sounding. Being stable, the sort leaves the rest in track and file order.
    std::stable_sort(parts.messages.begin(), parts.messages.end(), [](const ReadMessage& a, const ReadMessage& b) {
        return a.timed.tick != b.timed.tick ? a.timed.tick < b.timed.tick
                                            : a.beforeOthersOfItsTick && !b.beforeOthersOfItsTick;
    });
    song.messages.reserve(parts.messages.size());
    for (ReadMessage& read : parts.messages) {
        TimedMidiMessage& timed = song.messages.emplace_back(read.timed);
        // Each time is computed from the absolute tick, not added up from message to message, so
        // rounding errors do not build up. At 44,100 Hz, 0.5 seconds is sample 22,050.
        timed.seconds = song.tempoMap.secondsAt(timed.tick);
        timed.sampleTime = std::llround(timed.seconds * sampleRate);
    }
    song.warnings = std::move(parts.warnings);
    return song;
}

MidiSong readMidiFile(const std::filesystem::path& path, double sampleRate) {
    const auto failure = [&path](const std::string& reason) { return FileError(path.string() + ": " + reason); };
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) {
        throw failure(std::strerror(errno));
    }
    std::vector<std::uint8_t> bytes;
    // A file whose size is known is refused before it is read.
    struct stat status {};
    // Only a regular file has a size to go by; for a pipe the limit is kept by the test in the
    // read loop.
    if (::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode)) {
        if (static_cast<std::uintmax_t>(status.st_size) > MAXIMUM_FILE_BYTES) {
            ::close(descriptor);
            throw failure("too large for a MIDI file");
        }
        bytes.reserve(static_cast<std::size_t>(status.st_size));
    }
    std::uint8_t buffer[1 << 16];
    for (;;) {
        const ssize_t count = ::read(descriptor, buffer, sizeof buffer);
        // A signal that interrupts the read is no failure, so the read is tried again.
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            // Saved first because close may change errno.
            const int error = errno;
            ::close(descriptor);
            throw failure(std::strerror(error));
        }
        if (count == 0) {
            break;
        }
        // Tested before the bytes are added, which also covers a file that grows while it is read.
        if (bytes.size() + static_cast<std::size_t>(count) > MAXIMUM_FILE_BYTES) {
            ::close(descriptor);
            throw failure("too large for a MIDI file");
        }
        bytes.insert(bytes.end(), buffer, buffer + count);
    }
    ::close(descriptor);
    // The parser does not know the path, so it is put before each warning and each FileError here.
    // The std::invalid_argument for a wrong sample rate passes through unchanged.
    try {
        MidiSong song = parseMidiFile(bytes, sampleRate);
        for (std::string& warning : song.warnings) warning = path.string() + ": " + warning;
        return song;
    } catch (const FileError& error) {
        throw failure(error.what());
    }
}

}  // namespace Drevik::Host
