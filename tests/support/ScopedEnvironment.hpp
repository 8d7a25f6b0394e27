#ifndef DREVIK_TESTS_SUPPORT_SCOPEDENVIRONMENT_HPP
#define DREVIK_TESTS_SUPPORT_SCOPEDENVIRONMENT_HPP

#include <map>
#include <optional>
#include <string>

namespace Drevik::Test {

// Sets or unsets environment variables while it lives and puts back what was there before.
// Single-threaded tests only: the environment is process-wide.
class ScopedEnvironment {
public:
    ScopedEnvironment() = default;
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

    void set(const std::string& name, const std::string& value);
    void unset(const std::string& name);

private:
    void remember(const std::string& name);
    std::map<std::string, std::optional<std::string>> previous;
};

}  // namespace Drevik::Test

#endif
