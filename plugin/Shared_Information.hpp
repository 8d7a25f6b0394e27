#ifndef DREVIK_PLUGIN_SHARED_INFORMATION_HPP
#define DREVIK_PLUGIN_SHARED_INFORMATION_HPP

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/NSBundle.hpp"
#include "platform/foundation/NSUserDefaults.hpp"

namespace Drevik {

// Where the instrument keeps its documents, finds its resources and stores its settings.
//
// User documents live below the data root ($DREVIK_HOME, else $XDG_DATA_HOME/drevik, else
// ~/.local/share/drevik), one folder per document kind, each root made when it is first asked for:
//     Sound Presets/User   Sound Presets/Program   MIDI Mapping/User   Arpeggiator/User
//     Microtuning/User
// Resources are read-only and come from $DREVIK_RESOURCES, else the installed share/drevik beside
// the program's bin folder, else the resource folder of the build the program comes from, else
// the source tree's resources folder:
//     Sound Presets/Factory   Sound Presets/Default.cendrova_snd   Data/Sample   Data/WaveTable
//     Images   Interface   Fonts
// Settings are one JSON file, $XDG_CONFIG_HOME/drevik/defaults.json (else ~/.config/drevik/).
//
// Every answer is worked out anew from the environment. A directory that cannot be found or made
// answers the empty text, which leaves its document kind without that root.
class Shared_Information {
public:
    Shared_Information() = delete;

    // Makes every user root.
    static void initialSetup();

    static std::string soundFactoryDataDirectoryPath();  // empty when the resources have none
    static std::string soundUserDataDirectoryPath();
    static std::string soundProgramDataDirectoryPath();
    static std::string midimappingUserDataDirectoryPath();
    static std::string arpeggiatorUserDataDirectoryPath();
    static std::string microtuningUserDataDirectoryPath();

    static std::string frameworkResourcePath();
    // The bundle over the resource folder, in which pictures are looked up by name (Images/) and
    // interface files (Interface/); none when the folder does not exist.
    static std::shared_ptr<Foundation::NSBundle> frameworkBundle();
    // The sound loaded at start-up, when the resources hold one.
    static std::optional<std::string> defaultSoundPresetPath();

    // The one store of the settings file; it stays alive for the process, so defaults registered
    // on it hold for every later caller. None only when no home folder can be found.
    static std::shared_ptr<Foundation::NSUserDefaults> sharedAppUserDefaults();

    // The places the answers above are made from; empty when no home folder can be found.
    static std::filesystem::path dataRootPath();
    static std::filesystem::path userDefaultsFilePath();
};

}  // namespace Drevik

#endif
