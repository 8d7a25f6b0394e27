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
    // The factory preset of that name, else of that number; std::invalid_argument when there is
    // none, FileError when its document does not load.
    void selectFactoryPreset(const std::string& nameOrNumber);
    // A sound document file into the engine; FileError when it cannot be read or does not load.
    void loadSoundDocument(const std::filesystem::path& document);

    // A host parameter as the tree gives it, with the engine's default value.
    struct HostParameter {
        AudioUnit::AUParameterAddress address = 0;
        std::string identifier, name, unit;
        AudioUnit::AUValue minValue = 0, maxValue = 0, defaultValue = 0;
        std::string defaultText;  // the default as the instrument shows it
    };
    std::vector<HostParameter> hostParameters() const;
    // A host parameter by address or identifier, as the host sets it; std::invalid_argument for
    // a parameter the tree does not hold or a value outside the parameter's bounds.
    void setParameter(const std::string& addressOrIdentifier, AudioUnit::AUValue value);

    // What the instrument is missing to play the current sound as made: one line for an empty
    // factory list, one for the samples of the sound's oscillators that do not load.
    std::vector<std::string> missingResources();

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

// Every instrument loaded from now on shows its editor: the product look and the main screen are
// installed over each new core. Programs that show the editor call it once at start.
void showEditorOfEveryInstrument();

}  // namespace Drevik::Host

#endif
