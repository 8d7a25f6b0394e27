#include "host/InstrumentHost.hpp"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "host/FileError.hpp"
#include "host/TemporaryOutputFile.hpp"
#include "platform/audiounit/AUParameterTree.hpp"
#include "platform/foundation/NSRunLoop.hpp"
#include "plugin/AudioUnitViewController.hpp"
#include "plugin/Core.hpp"

namespace Drevik::Host {
namespace {

std::string readWholeFile(const std::filesystem::path& file, const char* what) {
    std::error_code error;
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in || std::filesystem::is_directory(file, error)) {
        throw FileError("cannot read the " + std::string(what) + " " + file.string());
    }
    return text.str();
}

}  // namespace

void runMainThread(double seconds) { Foundation::NSRunLoop::mainRunLoop().advance(seconds); }

InstrumentHost::InstrumentHost() {
    viewController_ = instantiateExtensionPrincipalClass(kExtensionPrincipalClassName);
    if (!viewController_) throw std::runtime_error("the instrument's extension cannot be loaded");
    Foundation::NSError error;
    unit_ = std::dynamic_pointer_cast<Drevik_iOS_AudioUnit>(
        viewController_->createAudioUnitWithComponentDescription(Drevik_iOS_AudioUnit::COMPONENT_DESCRIPTION, &error));
    if (!unit_) throw std::runtime_error("the instrument has no audio unit: " + error.localizedDescription);
    // What the request posted (presenting the view) runs as on a host's main thread.
    runMainThread(0.0);
}

InstrumentHost::~InstrumentHost() {
    runMainThread(0.0);
    unit_.reset();
    viewController_.reset();
    runMainThread(0.0);
}

Cendrova::AudioEngine& InstrumentHost::engine() const {
    return static_cast<const Core&>(*viewController_->core()).productEngine();
}

std::vector<AudioUnit::AUAudioUnitPreset> InstrumentHost::factoryPresets() const { return unit_->factoryPresets(); }

void InstrumentHost::selectFactoryPreset(const std::string& name) {
    for (const AudioUnit::AUAudioUnitPreset& preset : unit_->factoryPresets()) {
        if (preset.name != name) continue;
        if (!unit_->loadPreset(preset)) throw FileError("the factory preset \"" + name + "\" cannot be read");
        runMainThread(0.0);
        return;
    }
    throw std::invalid_argument("no factory preset named \"" + name + "\" (see --list-presets)");
}

void InstrumentHost::loadSoundDocument(const std::filesystem::path& document) {
    if (!engine().deserialize(SerializeWhat::SOUND_PRESET, readWholeFile(document, "sound"), SerializeWhere::FILE)) {
        throw FileError("not a sound document: " + document.string());
    }
    runMainThread(0.0);
}

void InstrumentHost::setParameter(AudioUnit::AUParameterAddress address, AudioUnit::AUValue value) {
    const auto parameter = unit_->parameterTree()->parameterWithAddress(address);
    if (!parameter) throw std::invalid_argument("the instrument has no parameter " + std::to_string(address));
    if (!(value >= parameter->minValue() && value <= parameter->maxValue())) {
        throw std::invalid_argument("parameter " + std::to_string(address) + " (" + parameter->identifier() +
                                    ") takes values from " + std::to_string(parameter->minValue()) + " to " +
                                    std::to_string(parameter->maxValue()));
    }
    parameter->setValue(value);
    runMainThread(0.0);
}

std::string InstrumentHost::stateText() const { return unit_->fullState().dump(2) + "\n"; }

void InstrumentHost::saveState(const std::filesystem::path& file) const {
    const std::string text = stateText();
    TemporaryOutputFile output(file);
    output.write({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
    output.commit();
}

void InstrumentHost::loadState(const std::filesystem::path& file) {
    const Foundation::PropertyList state =
        Foundation::PropertyList::parse(readWholeFile(file, "state"), nullptr, false);
    const auto engineState = state.is_object() ? state.find(Drevik_iOS_AudioUnit::kStateKey) : state.end();
    if (engineState == state.end() || !engineState->is_string()) {
        throw FileError("not a saved state of this instrument: " + file.string());
    }
    const auto& description = Drevik_iOS_AudioUnit::COMPONENT_DESCRIPTION;
    for (const auto& [key, ours] :
         {std::pair{"type", description.componentType}, std::pair{"subtype", description.componentSubType},
          std::pair{"manufacturer", description.componentManufacturer}}) {
        const auto found = state.find(key);
        if (found != state.end() && !(found->is_number_unsigned() && found->get<std::uint64_t>() == ours)) {
            throw FileError("the state of another audio unit: " + file.string());
        }
    }
    if (!unit_->restoreFullState(state)) throw FileError("a saved state the instrument cannot read: " + file.string());
    runMainThread(0.0);
}

}  // namespace Drevik::Host
