#ifndef DREVIK_SYNTH_CENDROVA_AUDIOENGINE_HPP
#define DREVIK_SYNTH_CENDROVA_AUDIOENGINE_HPP

#include <string>

#include "engine/ParameterManager.hpp"
#include "synth/cendrova/DeviceItemCatalog.hpp"
#include "synth/cendrova/Instrument.hpp"
#include "synth/cendrova/Parameters.hpp"
#include "synth/iSynthAudioEngine.hpp"

namespace Drevik::Cendrova {

// The synthesizer itself: no inputs, two outputs, the product's parameter set on its own
// manager, its four item catalogs and its instrument. Rendering, MIDI, documents and the
// common parameters come from the layers below.
//
// A host creates it on the main thread with the document configuration, the product name and
// version 2, wraps it in an audio I/O (which initialises it: master and common parameters),
// sets the longest block with setMaximumFramesToRender, allocates render resources with the
// sample rate, and then calls the render entry once per slice from its render thread.
class AudioEngine : public iSynthAudioEngine {
public:
    // Builds the shared wave tables first, so no oscillator builds them while rendering.
    AudioEngine(const Config& config, const std::string& managerName, int version);
    ~AudioEngine() override;

    using iSynthAudioEngine::deserialize;
    using iSynthAudioEngine::initialize;
    using iSynthAudioEngine::serialize;

    unsigned numOfAudioEngineVersions() const override { return 2; }
    unsigned numOfAudioQualitySelections() const override { return 0; }

    ParameterManager& parameterManager() override { return parameterManager_; }
    const ParameterManager& parameterManager() const override { return parameterManager_; }
    iInstrument& instrument() override { return instrument_; }
    const iInstrument& instrument() const override { return instrument_; }
    Instrument& productInstrument() { return instrument_; }

    // The sample directory with "/" and name appended, or alone for an empty name; the path is
    // not normalised or checked.
    std::string pathToFactorySample(const std::string& name) const;
    const std::string& waveTableDirectory() const { return waveTableDirectory_; }

private:
    const std::string sampleDirectory_;
    const std::string waveTableDirectory_;

public:
    const OscItemCatalog oscItemCatalog;
    const NoiseItemCatalog noiseItemCatalog;
    const FilterItemCatalog filterItemCatalog;
    const RouterItemCatalog routerItemCatalog;

private:
    ParameterManager parameterManager_;

public:
    Parameters parameters;

private:
    Parameters::Converter converter_;
    Instrument instrument_;
};

}  // namespace Drevik::Cendrova

#endif
