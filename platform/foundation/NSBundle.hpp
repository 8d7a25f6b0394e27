#ifndef DREVIK_PLATFORM_FOUNDATION_NSBUNDLE_HPP
#define DREVIK_PLATFORM_FOUNDATION_NSBUNDLE_HPP

#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/foundation/FoundationTypes.hpp"

namespace Drevik::Foundation {

// A bundle: a folder of resources and the information properties of the component it belongs to
// ("CFBundleDisplayName", "CFBundleShortVersionString", "CFBundleVersion", ...).
//
// The main bundle is the running component's. Its information is not read from disk: whoever
// packages the component (the plug-in, the host program, a test) sets the dictionary. It has no
// resource folder and finds no resources. Other bundles are made for a resource folder.
class NSBundle {
public:
    static NSBundle& mainBundle();
    // A bundle over the folder; none when the path is not a folder.
    static std::shared_ptr<NSBundle> bundleWithPath(const std::string& path);

    NSBundle(const NSBundle&) = delete;
    NSBundle& operator=(const NSBundle&) = delete;

    // The bundle's folder, which is also its resource folder; empty for the main bundle.
    const std::string& bundlePath() const { return path_; }
    const std::string& resourcePath() const { return path_; }
    // The file NAME.TYPE (NAME alone for an empty type) in the resource folder, or in its
    // sub-folder directory when one is given; none when there is no such file, and for a name or
    // type with a path separator, a name "." or "..", or a directory that is absolute or climbs
    // out of the folder, so a name from outside never reaches another folder.
    std::optional<std::string> pathForResource(const std::string& name, const std::string& type,
                                               const std::string& directory = {}) const;

    PropertyList infoDictionary() const;
    // The value, or null when the key is absent.
    PropertyList objectForInfoDictionaryKey(const std::string& key) const;
    // Replaces the dictionary; anything but a dictionary leaves it empty.
    void setInfoDictionary(const PropertyList& dictionary);

private:
    explicit NSBundle(std::string path) : path_(std::move(path)) {}

    const std::string path_;
    mutable std::mutex mutex_;
    PropertyList info_ = PropertyList::object();
};

}  // namespace Drevik::Foundation

#endif
