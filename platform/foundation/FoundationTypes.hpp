#ifndef DREVIK_PLATFORM_FOUNDATION_FOUNDATIONTYPES_HPP
#define DREVIK_PLATFORM_FOUNDATION_FOUNDATIONTYPES_HPP

#include <cstdint>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

namespace Drevik::Foundation {

using NSInteger = std::int64_t;
using NSUInteger = std::uint64_t;
using NSTimeInterval = double;  // seconds

// The value type of property lists: dictionaries, arrays, strings, numbers and booleans.
// User defaults and audio-unit state dictionaries hold these.
using PropertyList = nlohmann::json;

using NSIndexSet = std::set<NSUInteger>;

inline constexpr const char* NSOSStatusErrorDomain = "NSOSStatusErrorDomain";

// The error out-parameter of fallible calls; code is an OSStatus in NSOSStatusErrorDomain.
struct NSError {
    std::string domain;
    NSInteger code = 0;
    std::string localizedDescription;
};

}  // namespace Drevik::Foundation

#endif
