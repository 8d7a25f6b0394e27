// Names the user types for documents and folders, checked before anything reaches the disk.
#include <gtest/gtest.h>

#include <string>

#include "screens/browser/TypedName.hpp"

namespace Drevik {
namespace {

using Fault = TypedName::Fault;

// Trimming reaches only the ends and only spaces and tabs: the tabs around "Warm Pad" vanish, but
// the one inside "a\tb" and the trailing "\r" are refused as control characters.
TEST(TypedNameTest, TrimsSpacesAndTabsAndRefusesWhatCannotNameOneEntry) {
    const struct {
        std::string typed;
        // Length that counts towards the limit of 255 along with the name: 242 + 13 = 255 passes,
        // 243 + 13 = 256 is TOO_LONG.
        std::size_t suffix;
        // The trimmed text is expected even when the name is refused, so " .. " gives "..".
        std::string name;
        // Where a name breaks two rules, the row fixes which is reported: "../up" is
        // INVALID_CHARACTER, not LEADING_DOT.
        Fault fault;
    } cases[] = {
        {" \tWarm Pad \t", 0, "Warm Pad", Fault::NONE},
        {"Bass.v2", 0, "Bass.v2", Fault::NONE},
        {"Überbaß", 0, "Überbaß", Fault::NONE},
        {" \t ", 0, "", Fault::EMPTY},
        {"", 0, "", Fault::EMPTY},
        {"a\nb", 0, "a\nb", Fault::CONTROL_CHARACTER},
        {"line\r", 0, "line\r", Fault::CONTROL_CHARACTER},
        {"a\tb", 0, "a\tb", Fault::CONTROL_CHARACTER},
        {std::string("nul\0x", 5), 0, std::string("nul\0x", 5), Fault::CONTROL_CHARACTER},
        {"del\x7f", 0, "del\x7f", Fault::CONTROL_CHARACTER},
        {"next\u0085line", 0, "next\u0085line", Fault::CONTROL_CHARACTER},
        {"para\u2029graph", 0, "para\u2029graph", Fault::CONTROL_CHARACTER},
        {"a:b", 0, "a:b", Fault::INVALID_CHARACTER},
        {"../up", 0, "../up", Fault::INVALID_CHARACTER},
        {"back\\slash", 0, "back\\slash", Fault::INVALID_CHARACTER},
        {"it's", 0, "it's", Fault::INVALID_CHARACTER},
        {".", 0, ".", Fault::DOT_NAME},
        {" .. ", 0, "..", Fault::DOT_NAME},
        {".hidden", 0, ".hidden", Fault::LEADING_DOT},
        {std::string(255, 'n'), 0, std::string(255, 'n'), Fault::NONE},
        {std::string(256, 'n'), 0, std::string(256, 'n'), Fault::TOO_LONG},
        {std::string(242, 'n'), 13, std::string(242, 'n'), Fault::NONE},
        {std::string(243, 'n'), 13, std::string(243, 'n'), Fault::TOO_LONG},
    };
    for (const auto& example : cases) {
        const TypedName checked = TypedName::check(example.typed, example.suffix);
        // A failed expectation doesn't end the loop, so the typed text is printed to tell which
        // row failed.
        EXPECT_EQ(checked.name, example.name) << example.typed;
        EXPECT_EQ(checked.fault, example.fault) << example.typed;
        // A refused name can be non-empty, so success has to be read from this conversion or the
        // fault.
        EXPECT_EQ(static_cast<bool>(checked), example.fault == Fault::NONE) << example.typed;
    }
}

}  // namespace
}  // namespace Drevik
