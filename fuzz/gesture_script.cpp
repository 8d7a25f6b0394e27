// Reads arbitrary bytes as an editor script: the reader either refuses the text with a line
// number inside it or gives lines in order whose values keep the language's limits.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "host/GestureScript.hpp"

namespace {

using namespace Drevik::Host;

// Aborts instead of using assert, so the checks also hold in a build that defines NDEBUG.
void check(bool holds) {
    if (!holds) std::abort();
}

bool finite(Drevik::UIKit::CGPoint point) { return std::isfinite(point.x) && std::isfinite(point.y); }

void checkLine(const ScriptLine& line) {
    std::visit(
        [](const auto& command) {
            using T = std::decay_t<decltype(command)>;
            // The visitor is instantiated for each command type, so every requires test is settled
            // at compile time. A command without the named field skips that check, and a new
            // command that has a point, finger, seconds or query field is checked with no change
            // here.
            if constexpr (requires { command.point; }) check(finite(command.point));
            if constexpr (requires { command.finger; }) check(command.finger >= 0 && command.finger < 10);
            if constexpr (requires { command.seconds; }) {
                check(command.seconds >= 0.0 && command.seconds <= ScriptTiming::LONGEST_WAIT);
            }
            if constexpr (std::is_same_v<T, Script::Midi>) {
                // The emptiness test must stand before the reads of bytes[0]. Status bytes 0x80 to
                // 0xEF are channel messages; 0xF0 and above, the system messages, abort.
                check(!command.bytes.empty() && command.bytes.size() <= 3 && command.bytes[0] >= 0x80 &&
                      command.bytes[0] < 0xF0);
            }
            if constexpr (requires { command.query; }) check(!command.query.terms.empty());
            if constexpr (std::is_same_v<T, Script::Type>) check(!command.text.empty());
        },
        line.command);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // Counts one line more than there are newlines, so empty text has one line and "a\n" has two.
    const int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    try {
        const GestureScript script = parseGestureScript(text);
        int previous = 0;
        for (const ScriptLine& line : script.lines) {
            // Starting previous at 0 makes 1 the lowest number accepted. Numbers may skip, but two
            // commands may not share a line.
            check(line.number > previous && line.number <= lines);
            previous = line.number;
            checkLine(line);
        }
    } catch (const ScriptError& error) {
        check(error.line() >= 1 && error.line() <= lines);
        check(std::string_view(error.what()).starts_with("script line "));
    }
    return 0;
}
