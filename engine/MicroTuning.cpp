/*
 * Keeps a detune table in relaxed atomics and guards it with a sequence counter. Writers open a
 * WriteSection, which takes the mutex and makes the counter odd, then even again when it ends.
 * readTable copies the atomics and discards the copy if the counter was odd or has moved
 * meanwhile. The text form goes through the same section, so a loaded table reaches readTable as
 * one write.
 */
#include "engine/MicroTuning.hpp"

#include <algorithm>
#include <cmath>

#include "engine/NumberText.hpp"
#include "engine/TextSplit.hpp"

namespace Drevik {
namespace {

constexpr auto RELAXED = std::memory_order_relaxed;
constexpr int FORMAT_VERSION = 1;

}  // namespace

class MicroTuning::WriteSection {
public:
    // The mutex is taken first, so one writer at a time touches the counter and a plain load and
    // store can replace an atomic increment.
    explicit WriteSection(MicroTuning& tuning) : lock_(tuning.writerMutex_), sequence_(tuning.sequence_) {
        sequence_.store(sequence_.load(RELAXED) + 1, RELAXED);
        // Orders the odd count before the table stores that follow: a reader that picks up a new
        // entry then also finds the counter changed.
        std::atomic_thread_fence(std::memory_order_release);
    }
    // The release store publishes the table together with the even count. The mutex is released
    // only after this body, so the next writer starts from an even number.
    ~WriteSection() { sequence_.store(sequence_.load(RELAXED) + 1, std::memory_order_release); }
    WriteSection(const WriteSection&) = delete;
    WriteSection& operator=(const WriteSection&) = delete;

private:
    std::lock_guard<std::mutex> lock_;
    std::atomic<std::uint32_t>& sequence_;
};

// The second modulo brings negative remainders back into range: -1 gives -1, then 11, and 14 gives
// 2.
int MicroTuning::pitchClass(int note) { return (note % PITCH_CLASSES + PITCH_CLASSES) % PITCH_CLASSES; }

MicroTuning::Entry MicroTuning::data(int note) const {
    const int index = pitchClass(note);
    return {semitones_[index].load(RELAXED), detunes_[index].load(RELAXED)};
}

bool MicroTuning::readTable(Table& table) const {
    const std::uint32_t before = sequence_.load(std::memory_order_acquire);
    if ((before & 1u) != 0) {
        return false;
    }
    // Filled locally so that a copy spoilt by a write never reaches the caller's table.
    Table read;
    for (int index = 0; index < PITCH_CLASSES; ++index) {
        read[index] = {semitones_[index].load(RELAXED), detunes_[index].load(RELAXED)};
    }
    // Keeps the relaxed entry loads ahead of the second counter load; otherwise a late change
    // could go unnoticed.
    std::atomic_thread_fence(std::memory_order_acquire);
    if (sequence_.load(RELAXED) != before) {
        return false;
    }
    table = read;
    return true;
}

void MicroTuning::setDetune(int note, float detune) {
    const WriteSection section(*this);
    // NaN is tested first because clamping would not turn it into a number.
    detunes_[pitchClass(note)].store(std::isnan(detune) ? 0.0f : std::clamp(detune, -MAX_DETUNE, MAX_DETUNE), RELAXED);
}

void MicroTuning::clear() {
    const WriteSection section(*this);
    for (int index = 0; index < PITCH_CLASSES; ++index) {
        semitones_[index].store(0, RELAXED);
        detunes_[index].store(0.0f, RELAXED);
    }
}

std::string MicroTuning::serialize() const {
    std::string text = NumberText::integer(FORMAT_VERSION) + "\n";
    for (int index = 0; index < PITCH_CLASSES; ++index) {
        const Entry entry = data(index);
        text += NumberText::integer(entry.semitone) + ":" + NumberText::general(entry.detune) + "\n";
    }
    return text;
}

bool MicroTuning::deserialize(const std::string& text) {
    const std::vector<std::string_view> lines = TextSplit::lines(text);
    if (lines.empty()) {
        return true;
    }
    const std::optional<int> version = NumberText::parseInt(lines.front());
    // An unreadable version is an empty optional, which differs from every number and so is
    // refused here too, before readers are disturbed.
    if (version != FORMAT_VERSION) {
        return false;
    }
    const WriteSection section(*this);
    bool complete = true;
    const std::size_t entryLines = std::min<std::size_t>(lines.size() - 1, PITCH_CLASSES);
    for (std::size_t index = 0; index < entryLines; ++index) {
        // Reset before parsing, so a failing line leaves zeros rather than old values; "5" alone
        // gives semitone 5 and detune 0.
        semitones_[index].store(0, RELAXED);
        detunes_[index].store(0.0f, RELAXED);
        const std::vector<std::string_view> pieces = TextSplit::fields(lines[index + 1], ':');
        const std::optional<int> semitone = NumberText::parseInt(pieces[0]);
        if (!semitone) {
            complete = false;
            continue;
        }
        semitones_[index].store(std::clamp(*semitone, -MAX_SEMITONE, MAX_SEMITONE), RELAXED);
        if (pieces.size() < 2) {
            continue;
        }
        // Infinities and NaN are no detune; serialize never writes them.
        const std::optional<float> detune = NumberText::parseFloat(pieces[1]);
        if (!detune || !std::isfinite(*detune)) {
            complete = false;
            continue;
        }
        detunes_[index].store(std::clamp(*detune, -MAX_DETUNE, MAX_DETUNE), RELAXED);
    }
    return complete;
}

}  // namespace Drevik
