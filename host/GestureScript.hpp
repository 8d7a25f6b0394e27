#ifndef DREVIK_HOST_GESTURESCRIPT_HPP
#define DREVIK_HOST_GESTURESCRIPT_HPP

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/ui/CGGeometry.hpp"

namespace Drevik::Host {

// Which views a script line means: every term must match. Terms are written KEY=VALUE, the
// value in double quotes when it holds blanks (title="Save As").
struct ViewQuery {
    enum class Key { CLASS, TAG, TITLE, IMAGE, ACTION };
    struct Term {
        Key key;
        std::string value;  // as written, without quotes
        long long tag = 0;  // for Key::TAG
    };
    std::vector<Term> terms;
    std::string text;  // the query as written, for messages
};

// The lines of the editor's script language, as drevik ui and drevik play run them. Points are
// window points; fingers are numbered 0..9; times are seconds.
namespace Script {
struct Tap {
    UIKit::CGPoint point;
};
struct Down {
    UIKit::CGPoint point;
    int finger = 0;
};
struct Move {
    UIKit::CGPoint point;
    int finger = 0;
};
struct Up {
    int finger = 0;
};
struct Drag {
    UIKit::CGPoint from, to;
    double seconds = 0.0;
};
struct LongPress {
    UIKit::CGPoint point;
};
struct Type {
    std::string text;  // "\n" stands for Return, "\b" for the delete key
};
struct Wait {
    double seconds = 0.0;
};
struct Midi {
    std::vector<std::uint8_t> bytes;  // one channel message, status byte first
};
struct Shot {
    std::filesystem::path file;
};
struct Views {
    std::filesystem::path file;
};
struct TapView {
    ViewQuery query;
};
struct DragView {
    ViewQuery query;
    UIKit::CGPoint offset;
    double seconds = 0.0;
};
using Command = std::variant<Tap, Down, Move, Up, Drag, LongPress, Type, Wait, Midi, Shot, Views, TapView, DragView>;
}  // namespace Script

struct ScriptLine {
    int number = 0;  // from 1
    Script::Command command;
};

struct GestureScript {
    std::vector<ScriptLine> lines;
};

// A script that cannot be run, or a line of it that failed while it ran; what() is one line
// that starts with "script line N: ".
class ScriptError : public std::runtime_error {
public:
    ScriptError(int line, const std::string& message);
    int line() const { return line_; }

private:
    int line_;
};

// The defaults and limits the language gives its lines.
struct ScriptTiming {
    static constexpr double TAP_SECONDS = 0.1;         // how long a tap's finger stays down
    static constexpr double LONG_PRESS_SECONDS = 0.6;  // past the platform's half second
    static constexpr double DRAG_SECONDS = 0.25;
    static constexpr double MOVES_PER_SECOND = 60.0;  // a display's frame rate
    static constexpr double LONGEST_WAIT = 600.0;
    static constexpr double LONGEST_DRAG = 60.0;
    static constexpr int FINGERS = 10;
};

// Reads a whole script: one command a line, blank lines and lines or trailing words that start
// with "#" ignored ("type" takes the rest of its line as it stands). Every line is checked before
// anything runs, fingers included: a finger is put down only when it is up, and moved or lifted
// only while it is down. Throws ScriptError for the first bad line.
GestureScript parseGestureScript(std::string_view text);

// The script's text from a file, or from standard input for "-"; std::runtime_error when it
// cannot be read or is larger than a script can be.
std::string readScriptText(const std::filesystem::path& file);

}  // namespace Drevik::Host

#endif
