/*
 * Records each variable's value before its first change and writes the recorded values back on
 * destruction.
 */
#include "tests/support/ScopedEnvironment.hpp"

#include <cstdlib>

namespace Drevik::Test {

ScopedEnvironment::~ScopedEnvironment() {
    for (const auto& [name, value] : previous) {
        if (value) {
            ::setenv(name.c_str(), value->c_str(), 1);
        } else {
            ::unsetenv(name.c_str());
        }
    }
}

void ScopedEnvironment::remember(const std::string& name) {
    // Only the first call records: after two sets, the value now present is the test's own.
    if (previous.count(name) != 0) return;
    const char* value = std::getenv(name.c_str());
    // nullopt marks a variable that was unset, as distinct from one set to an empty string.
    previous[name] = value == nullptr ? std::nullopt : std::optional<std::string>(value);
}

void ScopedEnvironment::set(const std::string& name, const std::string& value) {
    remember(name);
    ::setenv(name.c_str(), value.c_str(), 1);
}

void ScopedEnvironment::unset(const std::string& name) {
    remember(name);
    ::unsetenv(name.c_str());
}

}  // namespace Drevik::Test
