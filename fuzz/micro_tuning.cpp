// Reads arbitrary bytes as a micro-tuning: every entry stays within its limits and finite, what
// was read writes back to text that reads again without an error to the same text, and the
// table reads whole.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/MicroTuning.hpp"

namespace {

using Drevik::MicroTuning;

void checkEntries(const MicroTuning& tuning) {
    MicroTuning::Table table;
    if (!tuning.readTable(table)) std::abort();  // no writer runs, so the read never fails
    for (int note = 0; note < MicroTuning::PITCH_CLASSES; ++note) {
        const MicroTuning::Entry entry = tuning.data(note);
        if (entry.semitone < -MicroTuning::MAX_SEMITONE || entry.semitone > MicroTuning::MAX_SEMITONE) std::abort();
        if (!std::isfinite(entry.detune) || std::fabs(entry.detune) > MicroTuning::MAX_DETUNE) std::abort();
        if (table[note].semitone != entry.semitone || table[note].detune != entry.detune) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    MicroTuning tuning;
    tuning.deserialize(text);
    checkEntries(tuning);

    const std::string written = tuning.serialize();
    MicroTuning again;
    if (!again.deserialize(written)) std::abort();
    checkEntries(again);
    if (again.serialize() != written) std::abort();
    return 0;
}
