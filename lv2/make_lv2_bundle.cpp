// drevik-make-lv2-bundle FOLDER
// Writes the LV2 bundle's Turtle files into FOLDER: the plug-in's ports from the audio unit's
// parameter tree, and a preset for each of its factory sounds.
#include <exception>
#include <filesystem>
#include <iostream>
#include <stdexcept>

#include "engine/Filesystem.hpp"
#include "hosting/HostedInstrument.hpp"
#include "lv2/BundleDescription.hpp"
#include "platform/audiounit/AUParameterTree.hpp"

namespace {

using namespace Drevik;

// Loads each factory sound into the one instrument and reads its port values back from the
// parameter tree. The instrument is left on the last sound, so whatever needs the start-up values
// must be read before this call.
std::vector<Lv2::FactoryPreset> factoryPresets(Hosting::HostedInstrument& instrument,
                                               const std::vector<Lv2::ControlPort>& ports) {
    Drevik_iOS_AudioUnit& unit = instrument.audioUnit();
    std::vector<Lv2::FactoryPreset> presets;
    for (const AudioUnit::AUAudioUnitPreset& preset : unit.factoryPresets()) {
        if (!unit.loadPreset(preset))
            throw std::runtime_error("the factory sound \"" + preset.name + "\" does not load");
        // Stands between the load and the reads below; the main thread gets its turn before the
        // values are taken.
        Hosting::runMainThread(0.0);
        Lv2::FactoryPreset described{preset.name, {}};
        for (const Lv2::ControlPort& port : ports) {
            // A port outside the sound gets no value in the preset, so the preset says nothing
            // about it.
            if (!port.belongsToSound) continue;
            const auto parameter = unit.parameterTree()->parameterWithAddress(port.address);
            // The parameter's value goes through the port's own conversion, so the preset holds
            // what the port carries.
            described.portValues.emplace_back(port.symbol, port.portValue(parameter->value()));
        }
        presets.push_back(std::move(described));
    }
    // Ends the tool before main writes its first file.
    if (presets.empty()) throw std::runtime_error("the instrument has no factory sounds");
    return presets;
}

void write(const std::filesystem::path& file, const std::string& text) {
    // Turns a failed write into an exception, which stops the remaining files; those already
    // written stay.
    if (!filesystem::writeTextToFile(file.string(), text, false))
        throw std::runtime_error("cannot write " + file.string());
}

}  // namespace

int main(int argc, char** argv) {
    // Exit status 2 means wrong usage and 1 a failure during the work, so a build script can tell
    // them apart.
    if (argc != 2) {
        std::cerr << "usage: drevik-make-lv2-bundle FOLDER\n";
        return 2;
    }
    try {
        const std::filesystem::path folder = argv[1];
        // Creates missing parent folders too and accepts a folder that already exists.
        std::filesystem::create_directories(folder);
        Hosting::HostedInstrument instrument;
        // The ports' defaults are the start-up sound's, read before any preset is loaded.
        const std::vector<Lv2::ControlPort> ports =
            Lv2::describeControlPorts(instrument.audioUnit(), instrument.engine());
        // Both descriptions are complete before the first write, so a sound that fails to load
        // leaves the Turtle files in the folder untouched.
        const std::vector<Lv2::FactoryPreset> presets = factoryPresets(instrument, ports);
        write(folder / "manifest.ttl", Lv2::manifestTurtle(presets));
        write(folder / "drevik.ttl", Lv2::pluginTurtle(ports));
        write(folder / "presets.ttl", Lv2::presetsTurtle(presets));
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "drevik-make-lv2-bundle: " << error.what() << '\n';
        return 1;
    }
}
