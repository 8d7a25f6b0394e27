#ifndef DREVIK_HOST_LOOPEDSAMPLE_HPP
#define DREVIK_HOST_LOOPEDSAMPLE_HPP

#include <cstdint>
#include <filesystem>
#include <vector>

namespace Drevik::Host {

// A mono sample with one forward sustain loop and the MIDI note it sounds at when played back
// at its own rate.
struct LoopedSample {
    int sampleRate = 44100;
    int rootKey = 60;
    std::vector<float> frames;
    std::uint32_t loopStart = 0;
    std::uint32_t loopEnd = 0;  // inclusive: the frame played after it is loopStart
};

// Writes the sample as a 16-bit mono WAV file whose sampler chunk holds the root key and the
// loop. The file appears under its name only once it is complete. Errors throw FileError.
void writeLoopedSample(const std::filesystem::path& target, const LoopedSample& sample);

}  // namespace Drevik::Host

#endif
