#ifndef DREVIK_HOST_INSTRUMENTHOST_HPP
#define DREVIK_HOST_INSTRUMENTHOST_HPP

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "hosting/HostedInstrument.hpp"
#include "platform/audiounit/AUAudioUnitTypes.hpp"

namespace Drevik::Host {

// The instrument loaded as a host loads it (Hosting::HostedInstrument). What a host then does with
// the unit before playing (factory presets, parameters, saved state) goes through the unit too.
// Main thread.
//
// Errors throw std::runtime_error (FileError for files) with a one-line message.
class InstrumentHost {
public:
    Drevik_iOS_AudioUnit& audioUnit() const { return instrument_.audioUnit(); }
    // The extension's view controller, which shows the editor.
    std::shared_ptr<Drevik_Plugin_AUViewController> viewController() const {
        return instrument_.viewController().sharedAs<Drevik_Plugin_AUViewController>();
    }
    // The view controller's engine.
    Cendrova::AudioEngine& engine() const { return instrument_.engine(); }

    std::vector<AudioUnit::AUAudioUnitPreset> factoryPresets() const;
    // The factory preset of that name; std::invalid_argument when there is none, FileError when
    // its document does not load.
    void selectFactoryPreset(const std::string& name);
    // A sound document file into the engine; FileError when it cannot be read or does not load.
    void loadSoundDocument(const std::filesystem::path& document);
    // A host parameter by address, as the host sets it; std::invalid_argument for an address the
    // tree does not hold or a value outside the parameter's bounds.
    void setParameter(AudioUnit::AUParameterAddress address, AudioUnit::AUValue value);

    // The unit's full state dictionary as JSON text.
    std::string stateText() const;
    // The same, written whole or not at all.
    void saveState(const std::filesystem::path& file) const;
    // A state saved so; FileError when it cannot be read, is not JSON, is not this instrument's
    // state or holds engine data the instrument cannot read.
    void loadState(const std::filesystem::path& file);

private:
    Hosting::HostedInstrument instrument_;
};

using Hosting::runMainThread;

}  // namespace Drevik::Host

#endif
