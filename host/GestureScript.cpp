/*
 * Turns script text into a list of typed commands, checking all of it before any command runs.
 * readScriptText loads the text; parseGestureScript cuts it into lines and words, LineReader
 * converts and checks the words, and parseLine picks the command for the keyword. FingerCheck then
 * follows which fingers are down from one line to the next, so lines must reach it in script
 * order. The first bad line throws a ScriptError with its number, so a caller gets a complete
 * script or none.
 */
#include "host/GestureScript.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <fstream>
#include <iostream>

#include "engine/NumberText.hpp"

namespace Drevik::Host {
namespace {

// Applies to both signs: a coordinate may run from -1000000 to 1000000.
constexpr double LARGEST_COORDINATE = 1e6;
// 16 times 1048576, or 16777216 bytes. The message in readScriptText spells the limit out as 16
// MiB, so change both together.
constexpr std::size_t LARGEST_SCRIPT = 16u << 20;

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// The words of a line: blanks separate them, double quotes keep blanks in one (a backslash there
// escapes a quote or a backslash), and a word that starts with "#" ends the line.
std::vector<std::string> splitWords(std::string_view line, int number) {
    std::vector<std::string> words;
    std::size_t at = 0;
    while (true) {
        while (at < line.size() && isBlank(line[at])) ++at;
        // Tested only where a word begins, so "a#b" is an ordinary word, and a quoted "#1" is too,
        // because it begins with the quote.
        if (at == line.size() || line[at] == '#') return words;
        std::string word;
        bool quoted = false;
        for (; at < line.size() && (quoted || !isBlank(line[at])); ++at) {
            const char c = line[at];
            if (c == '"') {
                // The quote itself is dropped and may open in the middle of a word: title="Save
                // As" becomes the one word title=Save As.
                quoted = !quoted;
            } else if (quoted && c == '\\' && at + 1 < line.size() && (line[at + 1] == '"' || line[at + 1] == '\\')) {
                // Steps past the backslash and keeps the character after it. A backslash before
                // anything else falls through to the last branch and stays in the word.
                word += line[++at];
            } else {
                word += c;
            }
        }
        if (quoted) throw ScriptError(number, "a quote is not closed");
        // A pair of quotes with nothing between them still makes a word, an empty one, so readers
        // of arguments must cope with empty text.
        words.push_back(std::move(word));
    }
}

// Parses one line's words into a command.
class LineReader {
public:
    // Needs at least one word, since keyword() takes the front; parseGestureScript skips lines
    // without words before it gets here.
    LineReader(int number, std::vector<std::string> words) : number_(number), words_(std::move(words)) {}

    [[noreturn]] void fail(const std::string& message) const { throw ScriptError(number_, message); }

    const std::string& keyword() const { return words_.front(); }
    std::size_t arguments() const { return words_.size() - 1; }
    // Index 0 is the first word after the keyword. There is no bounds check, so callers compare
    // with arguments() or call expect() first.
    const std::string& argument(std::size_t index) const { return words_[index + 1]; }

    // Between `least` and `most` words after the keyword, else "KEYWORD wants USAGE".
    void expect(std::size_t least, std::size_t most, const char* usage) const {
        if (arguments() < least || arguments() > most) fail(keyword() + " wants " + usage);
    }

    double number(std::size_t index, const char* what, double low, double high) const {
        const std::string& word = argument(index);
        // std::from_chars accepts a leading minus but not a plus, so the plus is cut off here; the
        // message below still quotes the word as written.
        const std::string_view digits =
            word.starts_with('+') ? std::string_view(word).substr(1) : std::string_view(word);
        double value = 0.0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        // Comparing end refuses trailing text such as "12px". The finite test matters because
        // from_chars also reads "nan", which would slip through both range comparisons.
        if (error != std::errc() || end != digits.data() + digits.size() || !std::isfinite(value) || value < low ||
            value > high) {
            fail(std::string(what) + " wants a number from " + NumberText::general(low) + " to " +
                 NumberText::general(high) + ", not \"" + word + "\"");
        }
        return value;
    }

    // Uses two arguments, index and index + 1, and both must exist.
    UIKit::CGPoint point(std::size_t index, const char* what) const {
        return {number(index, what, -LARGEST_COORDINATE, LARGEST_COORDINATE),
                number(index + 1, what, -LARGEST_COORDINATE, LARGEST_COORDINATE)};
    }

    // An optional time left out gives the fallback, which is not checked against longest.
    double seconds(std::size_t index, double fallback, double longest) const {
        return index < arguments() ? number(index, "the time", 0.0, longest) : fallback;
    }

    int finger(std::size_t index) const {
        if (index >= arguments()) return 0;
        const std::string& word = argument(index);
        // Accepts exactly one digit, which fits ScriptTiming::FINGERS at 10; raising that constant
        // means changing this test as well. "07" and an empty word are refused.
        if (word.size() != 1 || word[0] < '0' || word[0] > '9') {
            fail("a finger is a number from 0 to " + std::to_string(ScriptTiming::FINGERS - 1) + ", not \"" + word +
                 "\"");
        }
        return word[0] - '0';
    }

    std::filesystem::path file(const char* extension) const {
        expect(1, 1, (std::string("FILE") + extension).c_str());
        const std::string& name = argument(0);
        // The name needs something before the extension, so ".png" and "shots/.png" are refused.
        // The comparison is case-sensitive: "a.PNG" is refused too.
        if (!name.ends_with(extension) || name.size() == std::string_view(extension).size() ||
            name.ends_with("/" + std::string(extension))) {
            fail(keyword() + " wants a file name ending in " + extension + ", not \"" + name + "\"");
        }
        return name;
    }

    // Reads count words from first on as KEY=VALUE terms. Callers make sure count is at least 1,
    // so a query that is returned has a term.
    ViewQuery query(std::size_t first, std::size_t count) const {
        ViewQuery query;
        for (std::size_t index = first; index < first + count; ++index) {
            const std::string& word = argument(index);
            // The text is joined again from split words, so it has single blanks between terms and
            // no quotes.
            if (!query.text.empty()) query.text += ' ';
            query.text += word;
            // Only the first "=" divides the word, so title=a=b has the value "a=b".
            const std::size_t equals = word.find('=');
            const std::string key = word.substr(0, equals);
            static constexpr std::array<std::pair<std::string_view, ViewQuery::Key>, 5> KEYS{{
                {"class", ViewQuery::Key::CLASS},
                {"tag", ViewQuery::Key::TAG},
                {"title", ViewQuery::Key::TITLE},
                {"image", ViewQuery::Key::IMAGE},
                {"action", ViewQuery::Key::ACTION},
            }};
            const auto named =
                std::find_if(KEYS.begin(), KEYS.end(), [&](const auto& entry) { return entry.first == key; });
            // Must come before the value is cut out: without "=", equals + 1 would wrap round to 0
            // and the whole word would pass as the value.
            if (equals == std::string::npos || named == KEYS.end()) {
                fail("a view is asked for with class=, tag=, title=, image= or action=, not \"" + word + "\"");
            }
            ViewQuery::Term term{named->second, word.substr(equals + 1)};
            if (term.key == ViewQuery::Key::TAG) {
                // The whole value has to be a number that fits; "tag=" and "tag=3x" fail, while a
                // negative tag is accepted.
                const auto [end, error] =
                    std::from_chars(term.value.data(), term.value.data() + term.value.size(), term.tag);
                if (error != std::errc() || end != term.value.data() + term.value.size()) {
                    fail("tag= wants a whole number, not \"" + term.value + "\"");
                }
            } else if (term.value.empty()) {
                fail(key + "= wants a value");
            }
            query.terms.push_back(std::move(term));
        }
        return query;
    }

    std::vector<std::uint8_t> midiMessage() const {
        if (arguments() < 1 || arguments() > 3) fail("midi wants one message of 1 to 3 bytes in hexadecimal");
        std::vector<std::uint8_t> bytes;
        for (std::size_t index = 0; index < arguments(); ++index) {
            std::string_view word = argument(index);
            if (word.starts_with("0x") || word.starts_with("0X")) word.remove_prefix(2);
            unsigned value = 0;
            const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value, 16);
            // "0x" alone is empty once its prefix is gone. At most two hexadecimal digits keeps
            // the value within FF, so the cast to a byte loses nothing.
            if (word.empty() || word.size() > 2 || error != std::errc() || end != word.data() + word.size()) {
                fail("midi wants bytes in hexadecimal (90 3C 64), not \"" + argument(index) + "\"");
            }
            bytes.push_back(static_cast<std::uint8_t>(value));
        }
        const std::uint8_t status = bytes.front();
        // Below 80 is a data byte, and from F0 up are the system messages, which belong to no
        // channel.
        if (status < 0x80 || status >= 0xF0) fail("midi wants a channel message, whose first byte is 80 to EF");
        // Masking with F0 removes the channel: C3 becomes C0, a program change, which like channel
        // pressure (D0) has one data byte and so 2 bytes in all. 90 stays 90 and needs 3.
        const std::size_t length = (status & 0xF0) == 0xC0 || (status & 0xF0) == 0xD0 ? 2 : 3;
        if (bytes.size() != length) {
            fail("midi: a message with status " + argument(0) + " has " + std::to_string(length) + " bytes");
        }
        for (std::size_t index = 1; index < bytes.size(); ++index) {
            if (bytes[index] >= 0x80) fail("midi: data bytes are 00 to 7F, not \"" + argument(index) + "\"");
        }
        return bytes;
    }

private:
    int number_;
    std::vector<std::string> words_;
};

// "type" takes the rest of its line: \n is Return, \b deletes backward and \\ is a backslash.
std::string typedText(std::string_view rest) {
    std::string text;
    for (std::size_t at = 0; at < rest.size(); ++at) {
        const char next = at + 1 < rest.size() ? rest[at + 1] : '\0';
        // Other backslashes, including one at the very end, are kept as written. Skipping the
        // second character of a pair means that two backslashes and an n give a backslash and an
        // n, not a Return.
        if (rest[at] == '\\' && (next == 'n' || next == 'b' || next == '\\')) {
            text += next == 'n' ? '\n' : next == 'b' ? '\b' : '\\';
            ++at;
        } else {
            text += rest[at];
        }
    }
    return text;
}

// Each branch checks the argument count before it reads arguments. The closing fail() never
// returns, so there is no value to return after it.
Script::Command parseLine(const LineReader& line, std::string_view rest) {
    using namespace Script;
    const std::string& keyword = line.keyword();
    if (keyword == "tap") {
        line.expect(2, 2, "X Y");
        return Tap{line.point(0, "tap")};
    }
    if (keyword == "down") {
        line.expect(2, 3, "X Y [FINGER]");
        return Down{line.point(0, "down"), line.finger(2)};
    }
    if (keyword == "move") {
        line.expect(2, 3, "X Y [FINGER]");
        return Move{line.point(0, "move"), line.finger(2)};
    }
    if (keyword == "up") {
        line.expect(0, 1, "[FINGER]");
        return Up{line.finger(0)};
    }
    if (keyword == "drag") {
        line.expect(4, 5, "X1 Y1 X2 Y2 [SECONDS]");
        return Drag{line.point(0, "drag"), line.point(2, "drag"),
                    line.seconds(4, ScriptTiming::DRAG_SECONDS, ScriptTiming::LONGEST_DRAG)};
    }
    if (keyword == "longpress") {
        line.expect(2, 2, "X Y");
        return LongPress{line.point(0, "longpress")};
    }
    if (keyword == "type") {
        // Works on the raw rest of the line, because for "type" the reader holds the keyword
        // alone.
        std::string text = typedText(rest);
        if (text.empty()) line.fail("type wants a text");
        return Type{std::move(text)};
    }
    if (keyword == "wait") {
        line.expect(1, 1, "SECONDS");
        // expect() has made sure the time is there, so the 0.0 fallback is never used.
        return Wait{line.seconds(0, 0.0, ScriptTiming::LONGEST_WAIT)};
    }
    if (keyword == "midi") return Midi{line.midiMessage()};
    if (keyword == "shot") return Shot{line.file(".png")};
    if (keyword == "views") return Views{line.file(".json")};
    if (keyword == "tapview") {
        if (line.arguments() == 0)
            line.fail("tapview wants a QUERY (class=NAME tag=N title=TEXT image=NAME action=SELECTOR)");
        return TapView{line.query(0, line.arguments())};
    }
    if (keyword == "dragview") {
        // The query is every word before the last two numbers (three with the time).
        const std::size_t count = line.arguments();
        // A third word from the end without "=" is taken as DX, which makes the last word the
        // time. "class=Knob 10 -5 0.5" finds "10" and is timed; "class=Knob tag=3 10 -5" finds
        // "tag=3" and is not.
        const bool timed = count >= 4 && line.argument(count - 3).find('=') == std::string::npos;
        const std::size_t numbers = timed ? 3 : 2;
        // Leaves at least one word for the query.
        if (count < numbers + 1) line.fail("dragview wants QUERY DX DY [SECONDS]");
        const std::size_t first = count - numbers;
        const UIKit::CGPoint offset = line.point(first, "dragview");
        return DragView{line.query(0, first), offset,
                        timed ? line.seconds(first + 2, 0.0, ScriptTiming::LONGEST_DRAG) : ScriptTiming::DRAG_SECONDS};
    }
    line.fail("unknown command \"" + keyword +
              "\" (tap, down, move, up, drag, longpress, type, wait, midi, shot, views, tapview, dragview)");
}

// Which fingers are down when each line runs, so a script cannot put a finger down twice or lift
// one that is up.
class FingerCheck {
public:
    // Changes the state it checks against, so call it exactly once for each line. Fingers still
    // down at the end of a script are not an error.
    void check(const ScriptLine& line) {
        std::visit(
            [&](const auto& command) {
                using T = std::decay_t<decltype(command)>;
                if constexpr (std::is_same_v<T, Script::Down>) {
                    // The index is in range because LineReader::finger gives only 0 to 9.
                    if (down_[command.finger])
                        fail(line, "finger " + std::to_string(command.finger) + " is down already");
                    down_[command.finger] = true;
                } else if constexpr (std::is_same_v<T, Script::Move> || std::is_same_v<T, Script::Up>) {
                    if (!down_[command.finger]) fail(line, "finger " + std::to_string(command.finger) + " is not down");
                    if constexpr (std::is_same_v<T, Script::Up>) down_[command.finger] = false;
                } else if constexpr (std::is_same_v<T, Script::Tap> || std::is_same_v<T, Script::Drag> ||
                                     std::is_same_v<T, Script::LongPress> || std::is_same_v<T, Script::TapView> ||
                                     std::is_same_v<T, Script::DragView>) {
                    // These commands name no finger but need a free one. They leave down_
                    // untouched, so the next line sees the same fingers as before.
                    if (std::find(down_.begin(), down_.end(), false) == down_.end()) fail(line, "every finger is down");
                }
            },
            line.command);
    }

private:
    [[noreturn]] static void fail(const ScriptLine& line, const std::string& message) {
        throw ScriptError(line.number, message);
    }
    std::array<bool, ScriptTiming::FINGERS> down_{};
};

}  // namespace

ScriptError::ScriptError(int line, const std::string& message)
    : std::runtime_error("script line " + std::to_string(line) + ": " + message), line_(line) {}

GestureScript parseGestureScript(std::string_view text) {
    GestureScript script;
    FingerCheck fingers;
    int number = 0;
    // The <= gives text after the last newline its turn even when it is empty. For "a\nb", of size
    // 3, start goes 0, 2, 4 and the loop ends.
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // Counted before blank lines are skipped, so numbers match what a text editor shows.
        ++number;
        // Accepts Windows line ends; it goes before the blank trimming, which would otherwise stop
        // at the carriage return.
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (line.find('\0') != std::string_view::npos) throw ScriptError(number, "the line holds a NUL character");
        while (!line.empty() && isBlank(line.back())) line.remove_suffix(1);
        std::size_t keywordStart = 0;
        while (keywordStart < line.size() && isBlank(line[keywordStart])) ++keywordStart;
        std::size_t keywordEnd = keywordStart;
        while (keywordEnd < line.size() && !isBlank(line[keywordEnd])) ++keywordEnd;
        std::size_t restStart = keywordEnd;
        while (restStart < line.size() && isBlank(line[restStart])) ++restStart;
        // Skips splitWords for "type", so quotes, "#" and runs of blanks inside its text survive.
        // Blanks around the text are already gone.
        const bool typing = line.substr(keywordStart, keywordEnd - keywordStart) == "type";
        std::vector<std::string> words = typing ? std::vector<std::string>{"type"} : splitWords(line, number);
        if (words.empty()) continue;
        const LineReader reader(number, std::move(words));
        ScriptLine parsed{number, parseLine(reader, line.substr(restStart))};
        fingers.check(parsed);
        script.lines.push_back(std::move(parsed));
    }
    return script;
}

std::string readScriptText(const std::filesystem::path& file) {
    std::istream* in = &std::cin;
    std::ifstream opened;
    if (file != "-") {
        std::error_code error;
        // On some systems a folder opens like a file and fails only when read, so it is refused
        // here with a clearer message.
        if (std::filesystem::is_directory(file, error))
            throw std::runtime_error("the script " + file.string() + " is a folder");
        opened.open(file, std::ios::binary);
        if (!opened) throw std::runtime_error("cannot read the script " + file.string());
        in = &opened;
    }
    std::string text;
    char buffer[65536];
    // The last, partly filled read sets the stream's fail state, yet its bytes still count;
    // gcount() keeps them.
    while (in->read(buffer, sizeof buffer) || in->gcount() > 0) {
        text.append(buffer, static_cast<std::size_t>(in->gcount()));
        // Checked after each block, so endless standard input stops soon after the limit instead
        // of filling memory.
        if (text.size() > LARGEST_SCRIPT) throw std::runtime_error("the script is larger than 16 MiB");
    }
    // Reaching the end sets only eof and fail; bad means the reading itself broke and the text may
    // be cut short.
    if (in->bad()) throw std::runtime_error("cannot read the script " + file.string());
    return text;
}

}  // namespace Drevik::Host
