/*
 * Finds resource files below a bundle's folder and keeps an information dictionary that callers
 * set in memory. Lookups check the name, type and sub-folder as text before the disk is touched.
 * The folder path is fixed at construction, while the dictionary is guarded by the mutex and
 * handed out as copies.
 */
#include "platform/foundation/NSBundle.hpp"

#include <filesystem>

namespace Drevik::Foundation {

namespace {

namespace fs = std::filesystem;

// A single file name: no separator, no NUL, not a reference to a folder itself.
bool isPlainName(const std::string& name) {
    // The explicit length 2 keeps the NUL in the search set; without it the string would end after
    // the slash.
    return name.find_first_of(std::string("/\0", 2)) == std::string::npos && name != "." && name != "..";
}

// A relative folder that stays inside the one it is taken from.
bool staysInside(const std::string& directory) {
    if (directory.find('\0') != std::string::npos) return false;
    const fs::path path(directory);
    if (path.is_absolute()) return false;
    // Compares whole path components, so "a/../b" is refused while "a..b" passes.
    for (const fs::path& part : path)
        if (part == "..") return false;
    return true;
}

}  // namespace

NSBundle& NSBundle::mainBundle() {
    static NSBundle bundle{std::string()};
    return bundle;
}

std::shared_ptr<NSBundle> NSBundle::bundleWithPath(const std::string& path) {
    std::error_code error;
    if (path.empty() || !fs::is_directory(path, error)) return nullptr;
    // The constructor is private, so make_shared cannot reach it.
    return std::shared_ptr<NSBundle>(new NSBundle(path));
}

std::optional<std::string> NSBundle::pathForResource(const std::string& name, const std::string& type,
                                                     const std::string& directory) const {
    // An empty path_ must stop here, or the lookup would become relative to the process's working
    // directory.
    if (path_.empty() || name.empty() || !isPlainName(name) || (!type.empty() && !isPlainName(type)) ||
        !staysInside(directory)) {
        return std::nullopt;
    }
    // In the folder "/res", name "a", type "png" and directory "img" give "/res/img/a.png".
    const fs::path file = fs::path(path_) / directory / (type.empty() ? name : name + "." + type);
    std::error_code error;
    if (!fs::is_regular_file(file, error)) return std::nullopt;
    return file.string();
}

PropertyList NSBundle::infoDictionary() const {
    std::lock_guard lock(mutex_);
    return info_;
}

PropertyList NSBundle::objectForInfoDictionaryKey(const std::string& key) const {
    std::lock_guard lock(mutex_);
    const auto found = info_.find(key);
    return found == info_.end() ? PropertyList() : *found;
}

void NSBundle::setInfoDictionary(const PropertyList& dictionary) {
    std::lock_guard lock(mutex_);
    info_ = dictionary.is_object() ? dictionary : PropertyList::object();
}

}  // namespace Drevik::Foundation
