#include "host/InstrumentHost.hpp"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/NumberText.hpp"
#include "host/CatalogIds.hpp"
#include "host/FileError.hpp"
#include "platform/audiounit/AUParameterTree.hpp"
#include "platform/foundation/NSRunLoop.hpp"
#include "plugin/AudioUnitViewController.hpp"
#include "plugin/Core.hpp"
#include "plugin/Shared_Information.hpp"

namespace Drevik::Host {
namespace {

bool isNumber(const std::string& word) {
    return !word.empty() && word.size() <= 9 && word.find_first_not_of("0123456789") == std::string::npos;
}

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

void InstrumentHost::selectFactoryPreset(const std::string& nameOrNumber) {
    const std::vector<AudioUnit::AUAudioUnitPreset> presets = unit_->factoryPresets();
    auto chosen = std::find_if(presets.begin(), presets.end(),
                               [&](const AudioUnit::AUAudioUnitPreset& preset) { return preset.name == nameOrNumber; });
    if (chosen == presets.end() && isNumber(nameOrNumber)) {
        chosen = std::find_if(presets.begin(), presets.end(), [&](const AudioUnit::AUAudioUnitPreset& preset) {
            return std::to_string(preset.number) == nameOrNumber;
        });
    }
    if (chosen == presets.end()) {
        throw std::invalid_argument("no factory preset named or numbered \"" + nameOrNumber +
                                    "\" (see --list-presets)");
    }
    if (!unit_->loadPreset(*chosen)) throw FileError("the factory preset \"" + chosen->name + "\" cannot be read");
    runMainThread(0.0);
}

void InstrumentHost::loadSoundDocument(const std::filesystem::path& document) {
    if (!engine().deserialize(SerializeWhat::SOUND_PRESET, readWholeFile(document, "sound"), SerializeWhere::FILE)) {
        throw FileError("not a sound document: " + document.string());
    }
    runMainThread(0.0);
}

std::vector<InstrumentHost::HostParameter> InstrumentHost::hostParameters() const {
    std::vector<HostParameter> listed;
    const ParameterManager& manager = engine().parameterManager();
    for (const std::shared_ptr<AudioUnit::AUParameter>& parameter : unit_->parameterTree()->allParameters()) {
        const Parameter* own = manager.getParameter(int(parameter->address()));
        const AudioUnit::AUValue fallback = own != nullptr ? own->normalizedDefaultValue() : parameter->value();
        listed.push_back({parameter->address(), parameter->identifier(), parameter->displayName(),
                          parameter->unitName().empty() ? "generic" : parameter->unitName(), parameter->minValue(),
                          parameter->maxValue(), fallback, parameter->stringFromValue(&fallback)});
    }
    return listed;
}

void InstrumentHost::setParameter(const std::string& addressOrIdentifier, AudioUnit::AUValue value) {
    const auto& tree = *unit_->parameterTree();
    std::shared_ptr<AudioUnit::AUParameter> parameter;
    if (isNumber(addressOrIdentifier)) {
        parameter = tree.parameterWithAddress(std::stoull(addressOrIdentifier));
    } else {
        for (const auto& candidate : tree.allParameters()) {
            if (candidate->identifier() == addressOrIdentifier) parameter = candidate;
        }
    }
    if (!parameter) {
        throw std::invalid_argument("the instrument has no parameter " + addressOrIdentifier + " (see --list-params)");
    }
    if (!(value >= parameter->minValue() && value <= parameter->maxValue())) {
        throw std::invalid_argument("parameter " + std::to_string(parameter->address()) + " (" +
                                    parameter->identifier() + ") takes values from " +
                                    NumberText::general(parameter->minValue()) + " to " +
                                    NumberText::general(parameter->maxValue()));
    }
    parameter->setValue(value);
    runMainThread(0.0);
}

std::vector<std::string> InstrumentHost::missingResources() {
    std::vector<std::string> missing;
    if (unit_->factoryPresets().empty()) {
        missing.push_back("no factory sounds in the resource folder " + Shared_Information::frameworkResourcePath() +
                          " (DREVIK_RESOURCES names it)");
    }
    const Cendrova::Parameters& parameters = engine().parameters;
    bool struck = false;
    for (const auto* oscillator : {&parameters.osc1, &parameters.osc2}) {
        struck = struck || (unsigned(oscillator->TYPE.concreteValue()) == CatalogIds::Osc::STRUCK &&
                            oscillator->LEVEL.concreteValue() > 0.0f);
    }
    if (struck) {
        for (const std::string& file : engine().productInstrument().sampleManager().missingFiles()) {
            missing.push_back("the sound's struck-string oscillator has no sample " + file);
        }
    }
    return missing;
}

std::string InstrumentHost::stateText() const { return unit_->fullState().dump(2) + "\n"; }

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
