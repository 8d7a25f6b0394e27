#ifndef DREVIK_ENGINE_MICROTUNING_HPP
#define DREVIK_ENGINE_MICROTUNING_HPP

#include <array>
#include <atomic>
#include <cstdint>
#include <string>

namespace Drevik {

// The tuning of the twelve pitch classes (0 = C ... 11 = B): a whole-semitone offset and a fine
// detune in semitones for each. Written on the main thread and read by the render thread, one
// 32-bit value at a time.
class MicroTuning {
public:
    static constexpr int PITCH_CLASSES = 12;
    static constexpr std::int32_t MAX_SEMITONE = 127;
    static constexpr float MAX_DETUNE = 1.0f;

    struct Entry {
        std::int32_t semitone = 0;  // -127..127
        float detune = 0.0f;        // -1..1 semitones
    };

    MicroTuning() = default;
    MicroTuning(const MicroTuning&) = delete;
    MicroTuning& operator=(const MicroTuning&) = delete;
    virtual ~MicroTuning() = default;

    // The entry of the note's pitch class; notes are 0 or above.
    Entry data(int note) const;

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
    static int pitchClass(int note);

    std::array<std::atomic<std::int32_t>, PITCH_CLASSES> semitones_{};
    std::array<std::atomic<float>, PITCH_CLASSES> detunes_{};
};

}  // namespace Drevik

#endif
