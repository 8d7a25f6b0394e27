/*
 * Constructs the product's engine on the common synth engine and resolves paths to factory
 * samples. The member order in the header carries the start-up order: the wave tables come with
 * the first member, and the instrument is built last, from the finished parameters.
 */
#include "synth/cendrova/AudioEngine.hpp"

#include <vector>

#include "dsp/osc/WaveTables.hpp"

namespace Drevik::Cendrova {
namespace {

// Runs before any member, so the tables exist before the first voice is built.
const std::string& afterWaveTables(const std::string& directory) {
    DSP::OSC::initializeWaveTables();
    return directory;
}

}  // namespace

// Members are built in the header's order, whatever the order written here. That is why
// pathToFactorySample can already read sampleDirectory_ for the instrument.
AudioEngine::AudioEngine(const Config& config, const std::string& managerName, int version)
    : iSynthAudioEngine(0, 2, config),
      sampleDirectory_(afterWaveTables(config.sampleDirectory)),
      waveTableDirectory_(config.waveTableDirectory),
      parameterManager_(managerName, version, &converter_),
      parameters(&parameterManager_),
      instrument_(this, parameters, pathToFactorySample("")) {
    parameterManager_.setImportantParameters(
        std::vector<int>(Parameters::importantIndexes.begin(), Parameters::importantIndexes.end()));
}

AudioEngine::~AudioEngine() = default;

std::string AudioEngine::pathToFactorySample(const std::string& name) const {
    return name.empty() ? sampleDirectory_ : sampleDirectory_ + "/" + name;
}

}  // namespace Drevik::Cendrova
