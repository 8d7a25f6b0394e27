/*
 * Looks up text in one process-wide table, falling back to the key itself; lookups and replacement
 * take the same mutex.
 */
#include "platform/foundation/NSLocalizedString.hpp"

#include <mutex>
#include <utility>

namespace Drevik::Foundation {

namespace {

std::mutex& tableMutex() {
    // A function-local static is built on first use, so a call during another file's static
    // initialisation finds it ready.
    static std::mutex mutex;
    return mutex;
}

std::map<std::string, std::string>& table() {
    static std::map<std::string, std::string> strings;
    return strings;
}

}  // namespace

std::string NSLocalizedString(const std::string& key) {
    const std::scoped_lock lock(tableMutex());
    const auto found = table().find(key);
    return found != table().end() ? found->second : key;
}

void setLocalizedStringTable(std::map<std::string, std::string> strings) {
    const std::scoped_lock lock(tableMutex());
    table() = std::move(strings);
}

}  // namespace Drevik::Foundation
