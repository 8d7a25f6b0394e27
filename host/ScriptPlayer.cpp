/*
 * Plays a parsed gesture script on a stage by turning each line into finger, key, MIDI or capture
 * calls. playGestureScript hands the lines in order to one Player, which picks the overload for
 * the command and remembers which fingers are down from line to line. Time passes only through
 * Player::pass, which also notices a closed window and unwinds from any depth of a gesture. Other
 * failures leave as ScriptError with the number of the line that caused them.
 */
#include "host/ScriptPlayer.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "host/ViewTree.hpp"
#include "platform/ui/UIKeyInput.hpp"
#include "platform/ui/UIResponder.hpp"
#include "platform/ui/UIWindow.hpp"

namespace Drevik::Host {
namespace {

// The person closed the window while the script played.
struct StageClosed {};

// Lives for a whole script, so a finger put down on one line stays down until a later line lifts
// it.
class Player {
public:
    explicit Player(ScriptStage& stage) : stage_(stage) {}

    // The overload of play is chosen at compile time for each kind of command, so a new kind
    // without an overload does not build.
    void run(const ScriptLine& line) {
        std::visit([this](const auto& command) { play(command); }, line.command);
    }

private:
    // Waiting goes through here and not straight to the stage, so that a window closed in the
    // middle of a long drag ends the script at the next step.
    void pass(double seconds) {
        stage_.pass(seconds);
        if (stage_.closed()) throw StageClosed{};
    }
    // The finger number indexes down_ unchecked, so it must lie from 0 to FINGERS - 1.
    void down(int finger, UIKit::CGPoint point) {
        stage_.window().fingerDown(finger, point);
        down_[finger] = true;
        pass(0.0);
    }
    void move(int finger, UIKit::CGPoint point) {
        stage_.window().fingerMove(finger, point);
        pass(0.0);
    }
    void up(int finger) {
        stage_.window().fingerUp(finger);
        down_[finger] = false;
        pass(0.0);
    }
    // The script was checked for a finger that is up before it ran.
    int freeFinger() const { return static_cast<int>(std::find(down_.begin(), down_.end(), false) - down_.begin()); }

    // Uses the lowest finger that is up, so a tap can be played while others are held: with finger
    // 0 down, it is played with finger 1.
    void tap(UIKit::CGPoint point) {
        const int finger = freeFinger();
        down(finger, point);
        pass(ScriptTiming::TAP_SECONDS);
        up(finger);
    }
    void drag(UIKit::CGPoint from, UIKit::CGPoint to, double seconds) {
        const int finger = freeFinger();
        // Rounds up and makes at least one move, so a drag of 0 seconds still reaches its end. At
        // a rate of 60, a drag of 0.51 seconds would take 31 moves.
        const int steps = std::max(1, static_cast<int>(std::ceil(seconds * ScriptTiming::MOVES_PER_SECOND)));
        down(finger, from);
        for (int step = 1; step <= steps; ++step) {
            // Time passes before each move, so the finger reaches the end when the full duration
            // is over.
            pass(seconds / steps);
            // Worked out from the step's number, not added up, so rounding does not build up and
            // the last share is exactly 1. Four steps from x = 100 to 200 give 125, 150, 175 and
            // 200.
            const double share = static_cast<double>(step) / steps;
            move(finger, {from.x + (to.x - from.x) * share, from.y + (to.y - from.y) * share});
        }
        up(finger);
    }
    // Looked up when the command is played, after a fresh layout, so it finds views that earlier
    // lines brought up. The error carries no line; playGestureScript adds it.
    UIKit::CGPoint centreOf(const ViewQuery& query) {
        UIKit::UIWindow& window = stage_.window();
        window.layoutWindowIfNeeded();
        const UIKit::UIView* view = findShownView(window, query);
        if (view == nullptr) throw std::runtime_error("no view on the screen matches " + query.text);
        const UIKit::CGRect bounds = view->bounds();
        return view->convertPointToView({UIKit::CGRectGetMidX(bounds), UIKit::CGRectGetMidY(bounds)}, nullptr);
    }

    void play(const Script::Tap& command) { tap(command.point); }
    void play(const Script::Down& command) { down(command.finger, command.point); }
    void play(const Script::Move& command) { move(command.finger, command.point); }
    void play(const Script::Up& command) { up(command.finger); }
    void play(const Script::Drag& command) { drag(command.from, command.to, command.seconds); }
    void play(const Script::LongPress& command) {
        const int finger = freeFinger();
        down(finger, command.point);
        pass(ScriptTiming::LONG_PRESS_SECONDS);
        up(finger);
    }
    void play(const Script::Type& command) {
        // One key at a time, as a person types: a character is its UTF-8 lead byte and what follows.
        for (std::size_t start = 0; start < command.text.size();) {
            // The lead byte is taken as it comes and continuation bytes (binary 10xxxxxx) are
            // added to it: "é" is C3 A9, so end moves from 1 to 2 and both bytes go in as one key.
            std::size_t end = start + 1;
            while (end < command.text.size() && (static_cast<unsigned char>(command.text[end]) & 0xC0) == 0x80) ++end;
            // Asked again for each key, because the key before may have moved the focus. The cast
            // gives null both when there is no first responder and when it takes no keys.
            auto* input = dynamic_cast<UIKit::UIKeyInput*>(UIKit::UIResponder::currentFirstResponder());
            if (input == nullptr) throw std::runtime_error("nothing on the screen takes typing");
            const std::string key = command.text.substr(start, end - start);
            // A backspace character in the text deletes instead of being inserted.
            if (key == "\b") {
                input->deleteBackward();
            } else {
                input->insertText(key);
            }
            pass(0.0);
            start = end;
        }
    }
    void play(const Script::Wait& command) { pass(command.seconds); }
    void play(const Script::Midi& command) {
        stage_.sendMidi(command.bytes);
        pass(0.0);
    }
    // No time passes here, so the picture shows the window as the line before left it.
    void play(const Script::Shot& command) { stage_.writeShot(command.file); }
    void play(const Script::Views& command) { stage_.writeViews(command.file); }
    void play(const Script::TapView& command) { tap(centreOf(command.query)); }
    void play(const Script::DragView& command) {
        const UIKit::CGPoint from = centreOf(command.query);
        drag(from, {from.x + command.offset.x, from.y + command.offset.y}, command.seconds);
    }

    ScriptStage& stage_;
    // Indexed by finger number, true while down; all start up.
    std::array<bool, ScriptTiming::FINGERS> down_{};
};

}  // namespace

// Returns normally when the window is closed, so the caller has to ask the stage if it needs to
// know.
void playGestureScript(const GestureScript& script, ScriptStage& stage) {
    Player player(stage);
    for (const ScriptLine& line : script.lines) {
        try {
            player.run(line);
        } catch (const StageClosed&) {
            return;
        } catch (const ScriptError&) {
            // Caught ahead of the general handler, so an error that already has its line is passed
            // on unchanged.
            throw;
        } catch (const std::exception& error) {
            throw ScriptError(line.number, error.what());
        }
    }
}

}  // namespace Drevik::Host
