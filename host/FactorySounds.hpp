#ifndef DREVIK_HOST_FACTORYSOUNDS_HPP
#define DREVIK_HOST_FACTORYSOUNDS_HPP

#include <filesystem>
#include <string>
#include <vector>

#include "synth/cendrova/AudioEngine.hpp"

namespace Drevik::Host {

// One of the sounds the product ships with: a name, the settings it makes from the initial
// sound, and its volume ("COMMON_VOLUME"), measured out so that every factory sound plays about
// as loud as the others.
struct FactorySound {
    std::string name;
    void (*shape)(Cendrova::AudioEngine& engine);
    float volume;
};

// The factory sounds, in the order the factory list shows them: virtual-analogue, FM, physical
// models and the robot voice, noise, several filter types and routings, the delay and the
// arpeggiator.
const std::vector<FactorySound>& factorySounds();

// Makes the sound on an initialised engine (its sound, arpeggiator and tuning reset first) and
// answers its sound document, written by the engine itself.
std::string factorySoundDocument(Cendrova::AudioEngine& engine, const FactorySound& sound);

// Writes every factory sound as NAME.cendrova_snd into folder (made when missing); throws
// FileError when a file cannot be written.
void writeFactorySounds(const std::filesystem::path& folder);

}  // namespace Drevik::Host

#endif
