// Reads arbitrary bytes as a "MidiMapping" part, checks that what was read writes back to text
// that reads again without an error and writes the same, and drives the mappings with MIDI in
// both take-over modes.
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <string>

#include "engine/MidiParamMapper.hpp"
#include "fuzz/FuzzParameters.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Drevik;
    static Fuzz::Parameters parameters;
    const std::string text(reinterpret_cast<const char*>(data), size);

    MidiParamMapper mapper(nullptr);
    mapper.deserialize(text, &parameters.manager);
    const std::string written = mapper.serialize(&parameters.manager);
    if (!written.empty()) {
        MidiParamMapper again(nullptr);
        if (!again.deserialize(written, &parameters.manager)) std::abort();
        if (again.serialize(&parameters.manager) != written) std::abort();
    }

    std::deque<MidiMessage> midi;
    for (int number = 0; number < 128; ++number) {
        midi.emplace_back(0xB0, number & 15, number, (number * 37) & 127);
    }
    midi.emplace_back(0xD0, 15, 90, 0);
    mapper.process(midi, &parameters.manager);
    mapper.setTakeOverMode(MidiParamMapper::TakeOverMode::PICK_UP);
    mapper.process(midi, &parameters.manager);
    parameters.check();
    return 0;
}
