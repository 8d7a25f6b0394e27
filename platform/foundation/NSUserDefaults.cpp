/*
 * Keeps settings as a JSON object in memory, loaded from a file at construction and written back
 * by synchronize(). Reads try the stored values first, then the registered defaults, which are not
 * written to the file. Changes go through store(), which posts a notification once the lock is
 * released. Two locks are in play: mutex_ guards the values, and fileMutex_ puts whole saves in
 * sequence and is taken first.
 */
#include "platform/foundation/NSUserDefaults.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <limits>
#include <map>

namespace Drevik::Foundation {

namespace {

bool isBoolean(const PropertyList& value) { return value.is_boolean(); }

// Unsigned values above the signed maximum, such as 2^63, are refused because they do not fit
// NSInteger. A real such as 3.0 does not count as an integer.
bool isInteger(const PropertyList& value) {
    if (value.is_number_unsigned()) {
        return value.get<std::uint64_t>() <= std::uint64_t(std::numeric_limits<NSInteger>::max());
    }
    return value.is_number_integer();
}

// Integers count as reals too, so a value stored with setInteger can be read with doubleForKey.
bool isReal(const PropertyList& value) { return value.is_number() && std::isfinite(value.get<double>()); }

// A finite double such as 1e39 does not fit a float, so floatForKey passes over it as it would a
// value of the wrong type.
bool isSinglePrecision(const PropertyList& value) {
    return isReal(value) && std::fabs(value.get<double>()) <= double(std::numeric_limits<float>::max());
}

bool isText(const PropertyList& value) { return value.is_string(); }
bool isList(const PropertyList& value) { return value.is_array(); }

// Searches arrays and objects to any depth. JSON has no NaN or infinity, and the library writes
// them as null, so such a number would be lost on saving.
bool holdsNonFiniteNumber(const PropertyList& value) {
    if (value.is_number_float()) return !std::isfinite(value.get<double>());
    if (value.is_structured()) {
        for (const auto& item : value) {
            if (holdsNonFiniteNumber(item)) return true;
        }
    }
    return false;
}

void reportFailure(const char* operation, const std::filesystem::path& path, int error) {
    std::cerr << "NSUserDefaults: " << operation << " " << path.string() << ": " << std::strerror(error) << "\n";
}

// Writes text beside the target under a unique name, flushes it to disk and renames it over the
// target, so the target is always either the old or the new file.
bool writeFileAtomically(const std::filesystem::path& target, const std::string& text) {
    std::error_code folderError;
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), folderError);
    if (folderError) {
        reportFailure("create folder", target.parent_path(), folderError.value());
        return false;
    }
    // mkstemp replaces the six X characters in place. Staying in the target's folder keeps the
    // rename within one file system, where it is atomic.
    std::string temporary = target.string() + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        reportFailure("create", temporary, errno);
        return false;
    }
    const char* data = text.data();
    std::size_t left = text.size();
    int error = 0;
    while (left > 0) {
        // write may take only part of the data, so the loop moves on by the count returned, and it
        // repeats a call interrupted by a signal.
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            error = errno;
            break;
        }
        data += written;
        left -= std::size_t(written);
    }
    // The contents must reach the disk before the rename, or a crash could leave the new name on
    // an incomplete file.
    if (error == 0 && ::fsync(fd) != 0) error = errno;
    // The descriptor is closed even after a failure, and the first error is the one kept for the
    // report.
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error == 0 && ::rename(temporary.c_str(), target.c_str()) != 0) error = errno;
    if (error != 0) {
        ::unlink(temporary.c_str());
        reportFailure("write", target, error);
        return false;
    }
    return true;
}

}  // namespace

std::shared_ptr<NSUserDefaults> NSUserDefaults::defaultsWithFile(const std::filesystem::path& file) {
    static std::mutex registryMutex;
    // Weak entries let callers share one store per file without keeping it alive; once the last
    // owner lets go, the next call loads the file again.
    static std::map<std::filesystem::path, std::weak_ptr<NSUserDefaults>> registry;
    std::error_code error;
    auto absolute = std::filesystem::absolute(file, error);
    // "a/../b.json" and "b.json" get the same key. The normalisation is purely textual, so
    // symbolic links are not followed.
    const auto key = (error ? file : absolute).lexically_normal();
    // Held while the store is built, so two threads asking for one file cannot each create a
    // store.
    std::lock_guard lock(registryMutex);
    if (auto existing = registry[key].lock()) return existing;
    auto store = std::make_shared<NSUserDefaults>(key);
    registry[key] = store;
    return store;
}

NSUserDefaults::NSUserDefaults(std::filesystem::path file) : file_(std::move(file)) { load(); }

void NSUserDefaults::load() {
    std::error_code error;
    const auto status = std::filesystem::status(file_, error);
    if (!std::filesystem::exists(status)) return;  // no file yet: an empty store
    std::string text;
    // Anything else at the path, such as a folder, leaves the text empty; that fails to parse
    // below and gives an empty store.
    if (std::filesystem::is_regular_file(status)) {
        try {
            std::ifstream in(file_, std::ios::binary);
            text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        } catch (const std::exception&) {
            text.clear();
        }
    }
    // With exceptions turned off, bad input comes back as a discarded value. An empty file counts
    // as bad input too.
    auto parsed = PropertyList::parse(text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) {
        // Kept aside rather than overwritten by the next synchronize, so the settings can still
        // be mended by hand.
        std::filesystem::path aside = file_;
        aside += ".damaged";
        bool keptAside = false;
        if (std::filesystem::is_regular_file(status)) {
            // Replaces a file kept aside earlier under the same name.
            std::filesystem::rename(file_, aside, error);
            keptAside = !error;
        }
        std::cerr << "NSUserDefaults: " << file_.string() << " is not a JSON object; starting empty"
                  << (keptAside ? ", the file kept as " + aside.string() : std::string()) << "\n";
        return;
    }
    values_ = std::move(parsed);
}

void NSUserDefaults::registerDefaults(const PropertyList& dictionary) {
    if (!dictionary.is_object()) return;
    std::lock_guard lock(mutex_);
    // Merges key by key: a repeated key takes the new value, and keys registered before stay.
    for (const auto& [key, value] : dictionary.items()) registered_[key] = value;
}

PropertyList NSUserDefaults::objectForKey(const std::string& key) const {
    std::lock_guard lock(mutex_);
    if (const auto found = values_.find(key); found != values_.end()) return *found;
    if (const auto found = registered_.find(key); found != registered_.end()) return *found;
    return nullptr;
}

// A stored value of the wrong type does not hide the default: with "yes" stored and true
// registered, boolForKey returns true. Null means neither place had an acceptable value, and the
// typed readers turn it into false, 0 or an empty value.
PropertyList NSUserDefaults::typedValue(const std::string& key, bool (*accepts)(const PropertyList&)) const {
    std::lock_guard lock(mutex_);
    if (const auto found = values_.find(key); found != values_.end() && accepts(*found)) return *found;
    if (const auto found = registered_.find(key); found != registered_.end() && accepts(*found)) return *found;
    return nullptr;
}

bool NSUserDefaults::boolForKey(const std::string& key) const {
    const auto value = typedValue(key, isBoolean);
    return value.is_null() ? false : value.get<bool>();
}

NSInteger NSUserDefaults::integerForKey(const std::string& key) const {
    const auto value = typedValue(key, isInteger);
    return value.is_null() ? 0 : value.get<NSInteger>();
}

float NSUserDefaults::floatForKey(const std::string& key) const {
    const auto value = typedValue(key, isSinglePrecision);
    return value.is_null() ? 0.0f : static_cast<float>(value.get<double>());
}

double NSUserDefaults::doubleForKey(const std::string& key) const {
    const auto value = typedValue(key, isReal);
    return value.is_null() ? 0.0 : value.get<double>();
}

std::string NSUserDefaults::stringForKey(const std::string& key) const {
    const auto value = typedValue(key, isText);
    return value.is_null() ? std::string() : value.get<std::string>();
}

PropertyList NSUserDefaults::arrayForKey(const std::string& key) const {
    auto value = typedValue(key, isList);
    return value.is_null() ? PropertyList::array() : value;
}

// A null value erases the key, which lets a registered default show through again. The
// notification is posted even when the value did not change.
void NSUserDefaults::store(const std::string& key, const PropertyList& value) {
    {
        // This scope ends before the post because observers run inside that call and may read or
        // change the settings themselves.
        std::lock_guard lock(mutex_);
        if (value.is_null()) {
            values_.erase(key);
        } else {
            values_[key] = value;
        }
    }
    NSNotificationCenter::defaultCenter().postNotificationName(NSUserDefaultsDidChangeNotification, this);
}

void NSUserDefaults::setObject(const PropertyList& value, const std::string& key) {
    // A refused value leaves the old one in place and posts nothing.
    if (holdsNonFiniteNumber(value)) return;
    store(key, value);
}

void NSUserDefaults::setBool(bool value, const std::string& key) { store(key, value); }
void NSUserDefaults::setInteger(NSInteger value, const std::string& key) { store(key, value); }

void NSUserDefaults::setFloat(float value, const std::string& key) {
    // Widening a float to double is exact, so floatForKey gives back the same number.
    if (std::isfinite(value)) store(key, double(value));
}

void NSUserDefaults::setDouble(double value, const std::string& key) {
    if (std::isfinite(value)) store(key, value);
}

void NSUserDefaults::removeObjectForKey(const std::string& key) { store(key, nullptr); }

bool NSUserDefaults::synchronize() {
    // Taken before the snapshot; otherwise a slower save could put older text over a newer file.
    std::lock_guard fileLock(fileMutex_);
    std::string text;
    {
        // Held only while the text is made, so readers and writers do not wait for the disk.
        std::lock_guard lock(mutex_);
        // The replace handler turns invalid UTF-8 into replacement characters, where the default
        // handler would throw.
        text = values_.dump(2, ' ', false, PropertyList::error_handler_t::replace) + "\n";
    }
    return writeFileAtomically(file_, text);
}

}  // namespace Drevik::Foundation
