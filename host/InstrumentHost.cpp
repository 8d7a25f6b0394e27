/*
 * Carries out what a host does with a loaded instrument before it plays: choosing a preset,
 * loading a sound document, setting parameters, saving and restoring state. Presets, parameters
 * and saved states go through the audio unit, sound documents straight into the engine. Each
 * change that succeeds ends with runMainThread(0.0) before its method returns. Unknown presets and
 * parameters and values out of bounds throw std::invalid_argument; files and documents that do not
 * load throw FileError.
 */
#include "host/InstrumentHost.hpp"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/NumberText.hpp"
#include "host/CatalogIds.hpp"
#include "host/FileError.hpp"
#include "host/TemporaryOutputFile.hpp"
#include "painter/Painter.hpp"
#include "platform/audiounit/AUParameterTree.hpp"
#include "plugin/Shared_Information.hpp"
#include "screens/ScreensSetup.hpp"

namespace Drevik::Host {
namespace {

// At most nine digits, so the value stays below 1,000,000,000 and std::stoull cannot overflow on
// it. An empty word, a sign or a longer run of digits makes the word a name or identifier instead.
bool isNumber(const std::string& word) {
    return !word.empty() && word.size() <= 9 && word.find_first_not_of("0123456789") == std::string::npos;
}

std::string readWholeFile(const std::filesystem::path& file, const char* what) {
    std::error_code error;
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // The directory test is needed because some platforms open a directory as a stream without an
    // error. An empty file is no error here: it gives an empty string, and the caller's parser
    // decides about it.
    if (!in || std::filesystem::is_directory(file, error)) {
        throw FileError("cannot read the " + std::string(what) + " " + file.string());
    }
    return text.str();
}

}  // namespace

void showEditorOfEveryInstrument() {
    Painter::installOnEveryNewCore();
    installMainScreenOnEveryNewCore();
}

std::vector<AudioUnit::AUAudioUnitPreset> InstrumentHost::factoryPresets() const {
    return audioUnit().factoryPresets();
}

void InstrumentHost::selectFactoryPreset(const std::string& nameOrNumber) {
    const std::vector<AudioUnit::AUAudioUnitPreset> presets = factoryPresets();
    auto chosen = std::find_if(presets.begin(), presets.end(),
                               [&](const AudioUnit::AUAudioUnitPreset& preset) { return preset.name == nameOrNumber; });
    // Names were tried first, so a preset whose name is "12" wins over the preset numbered 12.
    // Numbers are compared as text: "7" finds preset 7, "07" does not, and a negative number
    // cannot be reached because isNumber refuses the sign.
    if (chosen == presets.end() && isNumber(nameOrNumber)) {
        chosen = std::find_if(presets.begin(), presets.end(), [&](const AudioUnit::AUAudioUnitPreset& preset) {
            return std::to_string(preset.number) == nameOrNumber;
        });
    }
    if (chosen == presets.end()) {
        throw std::invalid_argument("no factory preset named or numbered \"" + nameOrNumber +
                                    "\" (see --list-presets)");
    }
    if (!audioUnit().loadPreset(*chosen)) {
        throw FileError("the factory preset \"" + chosen->name + "\" cannot be read");
    }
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
    for (const std::shared_ptr<AudioUnit::AUParameter>& parameter : audioUnit().parameterTree()->allParameters()) {
        const Parameter* own = manager.getParameter(int(parameter->address()));
        // Where the engine has no parameter at this address, the unit's current value serves as
        // the default. The same value goes through stringFromValue below, so the number and its
        // text agree.
        const AudioUnit::AUValue fallback = own != nullptr ? own->normalizedDefaultValue() : parameter->value();
        listed.push_back({parameter->address(), parameter->identifier(), parameter->displayName(),
                          parameter->unitName().empty() ? "generic" : parameter->unitName(), parameter->minValue(),
                          parameter->maxValue(), fallback, parameter->stringFromValue(&fallback)});
    }
    return listed;
}

void InstrumentHost::setParameter(const std::string& addressOrIdentifier, AudioUnit::AUValue value) {
    const auto& tree = *audioUnit().parameterTree();
    std::shared_ptr<AudioUnit::AUParameter> parameter;
    // Digits are read as an address, leading zeros included: "007" is address 7. An identifier of
    // one to nine digits would therefore be taken for an address.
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
    // Negating the range test also refuses NaN, which fails both comparisons; the bounds
    // themselves are allowed. The test comes before setValue, so a refused value leaves the
    // parameter as it was.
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
    if (factoryPresets().empty()) {
        missing.push_back("no factory sounds in the resource folder " + Shared_Information::frameworkResourcePath() +
                          " (DREVIK_RESOURCES names it)");
    }
    const Cendrova::Parameters& parameters = engine().parameters;
    // Samples count as missing only if the sound can use them: one and the same oscillator must be
    // of the struck type and have a level above zero. A struck oscillator at level 0 adds no
    // lines, otherwise there is one line per missing file.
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

std::string InstrumentHost::stateText() const { return audioUnit().fullState().dump(2) + "\n"; }

void InstrumentHost::saveState(const std::filesystem::path& file) const {
    // The text is complete before the temporary file is created, so a failure while making it
    // leaves the target untouched.
    const std::string text = stateText();
    TemporaryOutputFile output(file);
    output.write({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
    output.commit();
}

void InstrumentHost::loadState(const std::filesystem::path& file) {
    // The parse is asked not to throw, so text that is not JSON goes on to restoreSavedState and
    // its problem is reported below together with the file's name.
    const Foundation::PropertyList state =
        Foundation::PropertyList::parse(readWholeFile(file, "state"), nullptr, false);
    switch (Hosting::restoreSavedState(audioUnit(), state)) {
        case Hosting::SavedStateProblem::NONE:
            break;
        case Hosting::SavedStateProblem::NOT_A_STATE:
            throw FileError("not a saved state of this instrument: " + file.string());
        case Hosting::SavedStateProblem::ANOTHER_UNIT:
            throw FileError("the state of another audio unit: " + file.string());
        case Hosting::SavedStateProblem::UNREADABLE:
            throw FileError("a saved state the instrument cannot read: " + file.string());
    }
    runMainThread(0.0);
}

}  // namespace Drevik::Host
