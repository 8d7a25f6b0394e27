#ifndef DREVIK_PLATFORM_FOUNDATION_NSUSERDEFAULTS_HPP
#define DREVIK_PLATFORM_FOUNDATION_NSUSERDEFAULTS_HPP

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

#include "platform/foundation/FoundationTypes.hpp"
#include "platform/foundation/NSNotificationCenter.hpp"

namespace Drevik::Foundation {

// Posted on the default centre, with the store as object, on the writing thread after every
// set or removal.
inline const NSNotificationName NSUserDefaultsDidChangeNotification = "NSUserDefaultsDidChangeNotification";

// A user-defaults store kept in one JSON file (an object of key -> value). Values are read from the
// file when the store is first made; synchronize() writes them back atomically. Registered
// defaults live in memory only.
//
// Typed reads never fail: a stored value of the wrong type reads as the registered default, and a
// default of the wrong type (or none) as zero, false or empty. Booleans read only booleans,
// integers only integral numbers, floating-point reads any finite number in range, strings only
// strings, arrays only arrays.
class NSUserDefaults {
public:
    // One store per file in the process: every caller with the same path shares it.
    static std::shared_ptr<NSUserDefaults> defaultsWithFile(const std::filesystem::path& file);

    explicit NSUserDefaults(std::filesystem::path file);
    NSUserDefaults(const NSUserDefaults&) = delete;
    NSUserDefaults& operator=(const NSUserDefaults&) = delete;

    const std::filesystem::path& filePath() const { return file_; }

    // Merges the entries of a dictionary into the registered defaults.
    void registerDefaults(const PropertyList& dictionary);

    // The stored value, else the registered default, else null.
    PropertyList objectForKey(const std::string& key) const;
    bool boolForKey(const std::string& key) const;
    NSInteger integerForKey(const std::string& key) const;
    float floatForKey(const std::string& key) const;
    double doubleForKey(const std::string& key) const;
    std::string stringForKey(const std::string& key) const;
    PropertyList arrayForKey(const std::string& key) const;  // an array, maybe empty

    // Setting null removes the key. Non-finite numbers are not stored (a property list has none).
    void setObject(const PropertyList& value, const std::string& key);
    void setBool(bool value, const std::string& key);
    void setInteger(NSInteger value, const std::string& key);
    void setFloat(float value, const std::string& key);
    void setDouble(double value, const std::string& key);
    void removeObjectForKey(const std::string& key);

    // Writes the stored values to the file: a temporary file beside it, flushed, then renamed over
    // it, so a reader sees the old or the new file, never a part. Makes the folder if needed.
    bool synchronize();

private:
    // The stored value if `accepts` takes it, else the registered one if it does, else null.
    PropertyList typedValue(const std::string& key, bool (*accepts)(const PropertyList&)) const;
    void load();
    void store(const std::string& key, const PropertyList& value);

    const std::filesystem::path file_;
    mutable std::mutex mutex_;
    PropertyList values_ = PropertyList::object();
    PropertyList registered_ = PropertyList::object();
    std::mutex fileMutex_;  // orders concurrent synchronize() calls
};

}  // namespace Drevik::Foundation

#endif
