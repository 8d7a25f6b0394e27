#ifndef DREVIK_ENGINE_MICROTUNING_HPP
#define DREVIK_ENGINE_MICROTUNING_HPP

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

namespace Drevik {

// The tuning of the twelve pitch classes (0 = C ... 11 = B): a whole-semitone offset and a fine
// detune in semitones for each. Written on the main thread (or a host thread) and read by the
// render thread: each write is one section of a sequence lock, so readTable sees the whole
// table either before or after it, never half of it.
class MicroTuning {
public:
    static constexpr int PITCH_CLASSES = 12;
    static constexpr std::int32_t MAX_SEMITONE = 127;
    static constexpr float MAX_DETUNE = 1.0f;

    struct Entry {
        std::int32_t semitone = 0;  // -127..127
        float detune = 0.0f;        // -1..1 semitones
    };
    using Table = std::array<Entry, PITCH_CLASSES>;

    MicroTuning() = default;
    MicroTuning(const MicroTuning&) = delete;
    MicroTuning& operator=(const MicroTuning&) = delete;
    virtual ~MicroTuning() = default;

    // The entry of the note's pitch class; notes are 0 or above.
    Entry data(int note) const;

    // Copies the whole table as one consistent set into table and answers true; while a write
    // is under way it answers false and leaves table as it was. Never waits.
    bool readTable(Table& table) const;

    // The detune of the note's pitch class, limited to -1..1 (NaN counts as 0).
    void setDetune(int note, float detune);

    // All entries back to no tuning.
    void clear();

    // "1", then one line "semitone:detune" per pitch class.
    std::string serialize() const;

    // Reads the text form. A first line other than 1 changes nothing and answers false. Entry
    // lines after it fill the pitch classes in order, at most twelve; numbers are limited to
    // their ranges, and a line that cannot be read keeps what it set before failing and makes
    // the answer false. Pitch classes without a line keep their values.
    bool deserialize(const std::string& text);

private:
    // Holds the writers' lock and keeps the sequence odd while it lives.
    class WriteSection;

    static int pitchClass(int note);

    std::mutex writerMutex_;
    std::atomic<std::uint32_t> sequence_{0};

    std::array<std::atomic<std::int32_t>, PITCH_CLASSES> semitones_{};
    std::array<std::atomic<float>, PITCH_CLASSES> detunes_{};
};

}  // namespace Drevik

#endif
