/*
 * Works out folders and files from environment variables, the user's home and the location of the
 * running binary, each through a chain of fallbacks where the first usable answer wins. User
 * folders hang off dataRootPath and are created on request; resource paths hang off resourceRoot
 * and are only looked up. An empty path means "no answer" throughout and is passed up rather than
 * thrown. The one state kept between calls is the map of open defaults stores, guarded by a mutex.
 */
#include "plugin/Shared_Information.hpp"

#include <dlfcn.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <map>
#include <mutex>
#include <vector>

namespace Drevik {

namespace {

namespace fs = std::filesystem;

const char* const kSoundPresets = "Sound Presets";
const char* const kMidiMapping = "MIDI Mapping";
const char* const kArpeggiator = "Arpeggiator";
const char* const kMicrotuning = "Microtuning";
const char* const kUser = "User";
const char* const kProgram = "Program";
const char* const kFactory = "Factory";
const char* const kDefaultSoundPreset = "Default.cendrova_snd";

// An unset variable and one set to nothing both give the empty text, so callers need a single
// test.
std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

// XDG base folders count only when they are absolute.
fs::path xdgFolder(const char* variable) {
    // An unset variable gives an empty path, which is not absolute, so it takes the same way out
    // as a relative one.
    const fs::path folder = environment(variable);
    return folder.is_absolute() ? folder : fs::path();
}

fs::path homeFolder() {
    const std::string home = environment("HOME");
    if (!home.empty()) return home;
    // getpwuid_r puts the strings of the entry into this buffer, so pw_dir is valid only while it
    // lives; the return below copies it into a path first.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // A return of 0 with found still null means the user has no entry, so both are tested.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr) {
        return found->pw_dir;
    }
    return {};
}

// The folder, made with its parents when missing; empty when it is not or cannot be a folder.
std::string userRoot(const fs::path& folder) {
    if (folder.empty()) return {};
    std::error_code error;
    // The return value is ignored because it is false for a folder that already exists; the error
    // and the is_directory test decide.
    fs::create_directories(folder, error);
    if (!error && fs::is_directory(folder, error)) return folder.string();
    std::cerr << "Shared_Information: cannot make the folder " << folder.string() << ": "
              << (error ? error.message() : std::string("a file is in the way")) << "\n";
    return {};
}

// With the data root /data, kind "MIDI Mapping" and root "User" give /data/MIDI Mapping/User, made
// on the way if missing.
std::string dataFolder(const char* kind, const char* root) {
    const fs::path dataRoot = Shared_Information::dataRootPath();
    return dataRoot.empty() ? std::string() : userRoot(dataRoot / kind / root);
}

// The file that holds the instrument's code: the program, or the plug-in a host program loaded
// (whose own program says nothing about where the plug-in's resources are).
fs::path instrumentBinary() {
    Dl_info info{};
    // Asks the dynamic loader which loaded file contains this very function, which gives the
    // plug-in's own file inside a host.
    if (::dladdr(reinterpret_cast<const void*>(&instrumentBinary), &info) != 0 && info.dli_fname != nullptr) {
        const fs::path loaded = info.dli_fname;
        // The loader may report a relative name, which would depend on the current folder; then
        // the link to the running program is used instead.
        if (loaded.is_absolute()) return loaded;
    }
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : program;
}

// share/drevik beside the folder of the instrument's binary (bin/ of an installed program, lib/
// of the plug-in's bundle).
fs::path installedResources() {
    const fs::path binary = instrumentBinary();
    if (!binary.has_parent_path()) return {};
    // The first parent_path drops the file name, the second its folder: /opt/x/bin/app leads to
    // /opt/x/share/drevik.
    const fs::path resources = binary.parent_path().parent_path() / "share" / "drevik";
    std::error_code error;
    return fs::is_directory(resources, error) ? resources : fs::path();
}

fs::path resourceRoot() {
    const std::string configured = environment("DREVIK_RESOURCES");
    // A configured folder is taken as given, without a check that it exists, so a wrong one is not
    // replaced by the fallbacks below.
    if (!configured.empty()) return configured;
    if (fs::path installed = installedResources(); !installed.empty()) return installed;
    // A program run from its build finds the resources that build made, samples included.
    const fs::path built = DREVIK_BUILD_RESOURCES_DIR;
    std::error_code error;
    if (fs::is_directory(built, error)) return built;
    // The last resort is returned unchecked; callers test for the entries they need.
    return fs::path(DREVIK_SOURCE_DIR) / "resources";
}

}  // namespace

fs::path Shared_Information::dataRootPath() {
    const std::string configured = environment("DREVIK_HOME");
    // DREVIK_HOME is the data root itself, so no "drevik" is appended, unlike the XDG and home
    // folders below.
    if (!configured.empty()) return configured;
    if (fs::path data = xdgFolder("XDG_DATA_HOME"); !data.empty()) return data / "drevik";
    const fs::path home = homeFolder();
    return home.empty() ? fs::path() : home / ".local" / "share" / "drevik";
}

fs::path Shared_Information::userDefaultsFilePath() {
    fs::path config = xdgFolder("XDG_CONFIG_HOME");
    if (config.empty()) {
        const fs::path home = homeFolder();
        if (home.empty()) return {};
        config = home / ".config";
    }
    return config / "drevik" / "defaults.json";
}

// The calls are made for their side effect of creating the folders. The returned paths are
// dropped, and a folder that fails does not stop the rest.
void Shared_Information::initialSetup() {
    soundUserDataDirectoryPath();
    soundProgramDataDirectoryPath();
    midimappingUserDataDirectoryPath();
    arpeggiatorUserDataDirectoryPath();
    microtuningUserDataDirectoryPath();
}

// Only looked up, never created, as it belongs to the resources.
std::string Shared_Information::soundFactoryDataDirectoryPath() {
    const fs::path factory = resourceRoot() / kSoundPresets / kFactory;
    std::error_code error;
    return fs::is_directory(factory, error) ? factory.string() : std::string();
}

std::string Shared_Information::soundUserDataDirectoryPath() { return dataFolder(kSoundPresets, kUser); }
std::string Shared_Information::soundProgramDataDirectoryPath() { return dataFolder(kSoundPresets, kProgram); }
std::string Shared_Information::midimappingUserDataDirectoryPath() { return dataFolder(kMidiMapping, kUser); }
std::string Shared_Information::arpeggiatorUserDataDirectoryPath() { return dataFolder(kArpeggiator, kUser); }
std::string Shared_Information::microtuningUserDataDirectoryPath() { return dataFolder(kMicrotuning, kUser); }

std::string Shared_Information::frameworkResourcePath() { return resourceRoot().string(); }

std::shared_ptr<Foundation::NSBundle> Shared_Information::frameworkBundle() {
    return Foundation::NSBundle::bundleWithPath(frameworkResourcePath());
}

std::optional<std::string> Shared_Information::defaultSoundPresetPath() {
    const fs::path sound = resourceRoot() / kSoundPresets / kDefaultSoundPreset;
    std::error_code error;
    // A lookup that fails with an error counts as no preset, like a missing file.
    if (!fs::exists(sound, error)) return std::nullopt;
    return sound.string();
}

std::shared_ptr<Foundation::NSUserDefaults> Shared_Information::sharedAppUserDefaults() {
    const fs::path file = userDefaultsFilePath();
    if (file.empty()) return nullptr;
    // Registered defaults live in the store's memory, so the store must outlive its callers.
    static std::mutex mutex;
    // Keyed by file: if the environment changes and leads to another settings file, that file gets
    // its own store while the earlier one stays alive.
    static std::map<fs::path, std::shared_ptr<Foundation::NSUserDefaults>> kept;
    // Held over both lookup and creation, so two first callers at once cannot end up with separate
    // stores for one file.
    std::lock_guard lock(mutex);
    auto& store = kept[file];
    // A slot left null by a failed creation is tried again on the next call.
    if (!store) store = Foundation::NSUserDefaults::defaultsWithFile(file);
    return store;
}

}  // namespace Drevik
