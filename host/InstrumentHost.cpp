#include "host/InstrumentHost.hpp"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "host/FileError.hpp"
#include "host/TemporaryOutputFile.hpp"
#include "platform/audiounit/AUParameterTree.hpp"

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

std::vector<AudioUnit::AUAudioUnitPreset> InstrumentHost::factoryPresets() const {
    return audioUnit().factoryPresets();
}

void InstrumentHost::selectFactoryPreset(const std::string& name) {
    for (const AudioUnit::AUAudioUnitPreset& preset : audioUnit().factoryPresets()) {
        if (preset.name != name) continue;
        if (!audioUnit().loadPreset(preset)) throw FileError("the factory preset \"" + name + "\" cannot be read");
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
    const auto parameter = audioUnit().parameterTree()->parameterWithAddress(address);
    if (!parameter) throw std::invalid_argument("the instrument has no parameter " + std::to_string(address));
    if (!(value >= parameter->minValue() && value <= parameter->maxValue())) {
        throw std::invalid_argument("parameter " + std::to_string(address) + " (" + parameter->identifier() +
                                    ") takes values from " + std::to_string(parameter->minValue()) + " to " +
                                    std::to_string(parameter->maxValue()));
    }
    parameter->setValue(value);
    runMainThread(0.0);
}

std::string InstrumentHost::stateText() const { return audioUnit().fullState().dump(2) + "\n"; }

void InstrumentHost::saveState(const std::filesystem::path& file) const {
    const std::string text = stateText();
    TemporaryOutputFile output(file);
    output.write({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
    output.commit();
}

void InstrumentHost::loadState(const std::filesystem::path& file) {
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
