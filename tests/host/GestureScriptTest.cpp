/*
 * Checks gesture scripts from text to effect: first the parser's commands and defaults, then a
 * player driving a small window, then the listing of that window's views. The player tests parse a
 * script and hand it with a Stage to playGestureScript. Touches and keys land in views that log
 * them, while passing time, MIDI messages and file names go to the Stage, which records them. The
 * assertions read these records afterwards, so their indices follow the order of the script's
 * commands. Queries and listings depend on the tree and frames the Stage constructor sets up.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "host/GestureScript.hpp"
#include "host/ScriptPlayer.hpp"
#include "host/ViewTree.hpp"
#include "platform/foundation/NSRunLoop.hpp"
#include "platform/ui/UIButton.hpp"
#include "platform/ui/UIKeyInput.hpp"
#include "platform/ui/UILabel.hpp"
#include "platform/ui/UITouch.hpp"
#include "platform/ui/UIWindow.hpp"

namespace {

using namespace Drevik;
using namespace Drevik::Host;
using namespace Drevik::UIKit;

TEST(GestureScript, ReadsEveryCommandWithItsDefaults) {
    const GestureScript script = parseGestureScript(
        "# warming up\n"
        "tap 10 20   # the first key\n"
        "down 1.5 +2 3\n"
        "move 4 5 3\n"
        "up 3\n"
        "drag 0 0 100 0\n"
        "drag 0 0 100 0 1.5\n"
        "longpress 7 8\n"
        "type  Hi # there\\b\\n\\\\\n"
        "wait 0.25\n"
        "midi 0x90 3c 7F\n"
        "midi C1 05\n"
        "shot \"my picture.png\"\n"
        "views out/tree.json\n"
        "tapview class=UIButton title=\"Save As\"\n"
        "dragview tag=5 10 -20\n"
        "dragview tag=5 action=knobChanged: 10 -20 2\n");
    ASSERT_EQ(script.lines.size(), 16u);
    EXPECT_EQ(script.lines[0].number, 2);
    const auto& tap = std::get<Script::Tap>(script.lines[0].command);
    EXPECT_EQ(tap.point.x, 10.0);
    EXPECT_EQ(tap.point.y, 20.0);
    const auto& down = std::get<Script::Down>(script.lines[1].command);
    // The finger comes after the point, and a leading plus sign is accepted: "1.5 +2 3" is the
    // point (1.5, 2) with finger 3.
    EXPECT_EQ(down.finger, 3);
    EXPECT_EQ(down.point.x, 1.5);
    EXPECT_EQ(std::get<Script::Drag>(script.lines[4].command).seconds, ScriptTiming::DRAG_SECONDS);
    EXPECT_EQ(std::get<Script::Drag>(script.lines[5].command).seconds, 1.5);
    // Text runs to the end of the line, so the # that starts a comment after the tap is an
    // ordinary character here. Both spaces after the command word are dropped, and the three
    // escapes become a backspace, a line feed and one backslash.
    EXPECT_EQ(std::get<Script::Type>(script.lines[7].command).text, "Hi # there\b\n\\");
    // Bytes are hexadecimal with or without the 0x prefix, in either letter case: "3c" is 0x3C,
    // not a decimal number.
    EXPECT_EQ(std::get<Script::Midi>(script.lines[9].command).bytes, (std::vector<std::uint8_t>{0x90, 0x3C, 0x7F}));
    EXPECT_EQ(std::get<Script::Midi>(script.lines[10].command).bytes, (std::vector<std::uint8_t>{0xC1, 0x05}));
    EXPECT_EQ(std::get<Script::Shot>(script.lines[11].command).file, "my picture.png");
    const ViewQuery& query = std::get<Script::TapView>(script.lines[13].command).query;
    ASSERT_EQ(query.terms.size(), 2u);
    EXPECT_EQ(query.terms[1].key, ViewQuery::Key::TITLE);
    EXPECT_EQ(query.terms[1].value, "Save As");
    const auto& drag = std::get<Script::DragView>(script.lines[14].command);
    EXPECT_EQ(drag.query.terms[0].tag, 5);
    EXPECT_EQ(drag.offset.y, -20.0);
    EXPECT_EQ(drag.seconds, ScriptTiming::DRAG_SECONDS);
    const auto& timed = std::get<Script::DragView>(script.lines[15].command);
    // The bare numbers end the query: two key=value terms, then the offset 10, -20 and the 2
    // seconds. The colon stays part of the action's name.
    EXPECT_EQ(timed.query.terms.size(), 2u);
    EXPECT_EQ(timed.seconds, 2.0);
}

// Logs every touch it is sent: the phase, where (window points) and when.
class TouchLog : public UIView {
public:
    // Holds plain values taken at the moment of the call, so an entry keeps its phase and place
    // when the same touch later moves or ends.
    struct Entry {
        UITouchPhase phase;
        CGPoint location;
        double time;
    };
    using UIView::UIView;
    void touchesBegan(const UITouchSet& touches, UIEvent*) override { log(touches); }
    void touchesMoved(const UITouchSet& touches, UIEvent*) override { log(touches); }
    void touchesEnded(const UITouchSet& touches, UIEvent*) override { log(touches); }
    void touchesCancelled(const UITouchSet& touches, UIEvent*) override { log(touches); }
    std::vector<Entry> entries;

private:
    void log(const UITouchSet& touches) {
        for (const auto& touch : touches) {
            entries.push_back({touch->phase(), touch->locationInView(nullptr), touch->timestamp()});
        }
    }
};

// Keeps one entry per key call rather than one joined string, so a test can tell text sent key by
// key from text sent at once, and see where a delete fell in between.
class TypingView : public UIView, public UIKeyInput {
public:
    using UIView::UIView;
    bool canBecomeFirstResponder() const override { return true; }
    bool hasText() const override { return !keys.empty(); }
    void insertText(const std::string& text) override { keys.push_back(text); }
    void deleteBackward() override { keys.emplace_back("<delete>"); }
    std::vector<std::string> keys;
};

class Stage : public ScriptStage {
public:
    // The order of adding matters. The hidden button goes in before the panel so that a search
    // which ignored hiding would find it first, and the view listing test expects the panel as the
    // window's second child of four.
    Stage() {
        window_->makeKeyAndVisible();
        window_->addSubview(hiddenSave);
        window_->addSubview(panel);
        panel->addSubview(save);
        panel->addSubview(caption);
        window_->addSubview(pad);
        window_->addSubview(typing);
        hiddenSave->setTitle("Save", UIControlStateNormal);
        hiddenSave->setHidden(true);
        save->setTitle("Save", UIControlStateNormal);
        save->setTag(3);
        // One registration for two events, which the listing has to show as two separate actions.
        save->addTarget(nullptr, "saveDocument:", UIControlEventTouchUpInside | UIControlEventTouchDown);
        caption->setText("Volume");
        pad->setTag(7);
        // The test with a finger held down taps the pad at the same time, so the pad has to accept
        // two touches at once.
        pad->setMultipleTouchEnabled(true);
    }
    // The body runs before the members are destroyed, so touches a script left down are cancelled
    // while the views they belong to still exist.
    ~Stage() override { window_->cancelAllTouches(); }

    UIWindow& window() override { return *window_; }
    // Moves the run loop on by the script's time instead of sleeping, and adds it up so that a
    // test can check how long a whole script took.
    void pass(double seconds) override {
        Foundation::NSRunLoop::mainRunLoop().advance(seconds);
        elapsed += seconds;
    }
    void sendMidi(std::span<const std::uint8_t> message) override { midi.emplace_back(message.begin(), message.end()); }
    void writeShot(const std::filesystem::path& file) override { files.push_back(file); }
    void writeViews(const std::filesystem::path& file) override { files.push_back(file); }

    std::shared_ptr<UIWindow> window_ = std::make_shared<UIWindow>(CGRectMake(0, 0, 400, 300));
    std::shared_ptr<UIButton> hiddenSave = std::make_shared<UIButton>(CGRectMake(0, 0, 50, 20));
    std::shared_ptr<UIView> panel = std::make_shared<UIView>(CGRectMake(100, 50, 200, 100));
    std::shared_ptr<UIButton> save = std::make_shared<UIButton>(CGRectMake(10, 10, 60, 30));
    std::shared_ptr<UILabel> caption = std::make_shared<UILabel>(CGRectMake(10, 50, 60, 20));
    std::shared_ptr<TouchLog> pad = std::make_shared<TouchLog>(CGRectMake(0, 200, 400, 100));
    std::shared_ptr<TypingView> typing = std::make_shared<TypingView>(CGRectMake(0, 160, 10, 10));
    double elapsed = 0.0;
    std::vector<std::vector<std::uint8_t>> midi;
    std::vector<std::filesystem::path> files;
};

TEST(ScriptPlayer, GesturesReachTheViewsAtTheirPointsAndTimes) {
    Stage stage;
    playGestureScript(parseGestureScript("tap 50 250\n"
                                         "wait 1\n"
                                         "drag 10 210 130 270 0.5\n"
                                         "longpress 20 220\n"),
                      stage);
    const auto& log = stage.pad->entries;
    // The tap and the long press log a Began and an Ended each. The drag logs a Began, thirty
    // moves and an Ended, which puts it at indices 2 to 33 and the long press at 34 and 35.
    ASSERT_EQ(log.size(), 2u + 32u + 2u);
    EXPECT_EQ(log[0].phase, UITouchPhase::Began);
    EXPECT_EQ(log[1].phase, UITouchPhase::Ended);
    EXPECT_NEAR(log[1].time - log[0].time, ScriptTiming::TAP_SECONDS, 1e-9);
    EXPECT_EQ(log[0].location.x, 50.0);
    // Thirty moves over half a second, the last at the end point.
    EXPECT_EQ(log[2].phase, UITouchPhase::Began);
    EXPECT_EQ(log[32].phase, UITouchPhase::Moved);
    EXPECT_EQ(log[32].location.x, 130.0);
    EXPECT_EQ(log[32].location.y, 270.0);
    EXPECT_NEAR(log[32].time - log[2].time, 0.5, 1e-9);
    // The moves are evenly spaced: 120 points across in thirty moves is 4 points each, and the
    // first move is already one step away from the start.
    EXPECT_NEAR(log[3].location.x - log[2].location.x, 4.0, 1e-9);
    EXPECT_EQ(log[33].phase, UITouchPhase::Ended);
    EXPECT_NEAR(log[35].time - log[34].time, ScriptTiming::LONG_PRESS_SECONDS, 1e-9);
    // The commands' durations simply add up to 2.2 s, so lifting a finger costs no extra time.
    EXPECT_NEAR(stage.elapsed, 0.1 + 1.0 + 0.5 + 0.6, 1e-9);
}

TEST(ScriptPlayer, FingersStayDownUntilLiftedAndGesturesTakeAFreeOne) {
    Stage stage;
    playGestureScript(parseGestureScript("down 10 220 0\ntap 300 250\nmove 20 230 0\nup\n"), stage);
    const auto& log = stage.pad->entries;
    ASSERT_EQ(log.size(), 5u);
    EXPECT_EQ(log[0].phase, UITouchPhase::Began);
    EXPECT_EQ(log[1].phase, UITouchPhase::Began);  // the tap's finger, beside finger 0
    EXPECT_EQ(log[1].location.x, 300.0);
    EXPECT_EQ(log[2].phase, UITouchPhase::Ended);
    EXPECT_EQ(log[3].location.x, 20.0);
    EXPECT_EQ(log[4].phase, UITouchPhase::Ended);
}

TEST(ScriptPlayer, QueriesTouchTheCentreOfTheFirstShownViewThatMatchesEveryTerm) {
    Stage stage;
    // The hidden "Save" button comes first but is not shown; the label's text counts as a title.
    for (const std::string query :
         {"title=Save", "class=UIButton", "class=UIControl tag=3", "action=saveDocument:", "title=Save tag=3"}) {
        // Goes through a whole tapview line, so the query is built by the parser just as in a
        // script.
        ViewQuery parsed = std::get<Script::TapView>(parseGestureScript("tapview " + query).lines[0].command).query;
        // "class=UIControl" finds the button, so a class term also accepts subclasses.
        // "title=Save" gives the button and not the label inside it that bears the same text,
        // because the button comes first.
        EXPECT_EQ(findShownView(stage.window(), parsed), stage.save.get()) << query;
    }
    const auto find = [&](const std::string& query) {
        return findShownView(stage.window(),
                             std::get<Script::TapView>(parseGestureScript("tapview " + query).lines[0].command).query);
    };
    EXPECT_EQ(find("title=Volume"), stage.caption.get());
    // The terms must hold for one and the same view: the title fits the button, but its tag is 3.
    EXPECT_EQ(find("title=Save tag=4"), nullptr);
    EXPECT_EQ(find("class=NoSuchClass"), nullptr);

    playGestureScript(parseGestureScript("dragview tag=7 -100 20 0.1\ntapview tag=7\n"), stage);
    const auto& log = stage.pad->entries;
    ASSERT_FALSE(log.empty());
    // The pad spans (0, 200) to (400, 300), so its centre is (200, 250) and the drag by (-100, 20)
    // ends at (100, 270).
    EXPECT_EQ(log.front().location.x, 200.0);
    EXPECT_EQ(log.front().location.y, 250.0);
    // The closing tap adds the last two entries, which makes the third from the end the drag's
    // Ended.
    EXPECT_EQ(log[log.size() - 3].location.x, 100.0);
    EXPECT_EQ(log[log.size() - 3].location.y, 270.0);
    EXPECT_EQ(log.back().location.x, 200.0);
}

TEST(ScriptPlayer, TypingGoesKeyByKeyToTheFirstResponder) {
    Stage stage;
    ASSERT_TRUE(stage.typing->becomeFirstResponder());
    playGestureScript(parseGestureScript("type h\xC3\xA9!\\b\\n\n"), stage);
    // The accented letter is two bytes of UTF-8 but arrives as one key. A backspace becomes a call
    // to deleteBackward, while a line feed is inserted as text.
    EXPECT_EQ(stage.typing->keys, (std::vector<std::string>{"h", "\xC3\xA9", "!", "<delete>", "\n"}));
    stage.typing->resignFirstResponder();
}

TEST(ScriptPlayer, MidiShotsAndListingsGoToTheStage) {
    Stage stage;
    playGestureScript(parseGestureScript("midi 90 40 64\nshot a.png\nviews b.json\n"), stage);
    EXPECT_EQ(stage.midi, (std::vector<std::vector<std::uint8_t>>{{0x90, 0x40, 0x64}}));
    EXPECT_EQ(stage.files, (std::vector<std::filesystem::path>{"a.png", "b.json"}));
}

TEST(ViewTree, ViewsDescribeThemselvesWithFramesInWindowPoints) {
    Stage stage;
    const Foundation::PropertyList tree = describeViewTree(stage.window());
    EXPECT_EQ(tree["class"], "UIWindow");
    ASSERT_EQ(tree["children"].size(), 4u);
    const Foundation::PropertyList& panel = tree["children"][1];
    EXPECT_EQ(panel["class"], "UIView");
    EXPECT_EQ(panel["frame"], Foundation::PropertyList({100.0, 50.0, 200.0, 100.0}));
    const Foundation::PropertyList& save = panel["children"][0];
    EXPECT_EQ(save["class"], "UIButton");
    EXPECT_EQ(save["tag"], 3);
    // The button lies at (10, 10) in a panel at (100, 50), so in window points it starts at (110,
    // 60).
    EXPECT_EQ(save["frame"], Foundation::PropertyList({110.0, 60.0, 60.0, 30.0}));
    EXPECT_EQ(save["title"], "Save");
    EXPECT_EQ(save["enabled"], true);
    EXPECT_EQ(save["selected"], false);
    EXPECT_EQ(save["highlighted"], false);
    EXPECT_EQ(save["actions"],
              Foundation::PropertyList::array({{"touchDown", "saveDocument:"}, {"touchUpInside", "saveDocument:"}}));
    EXPECT_EQ(panel["children"][1]["text"], "Volume");
    // Hidden views are listed and marked, unlike in findShownView, which passes over them.
    EXPECT_EQ(tree["children"][0]["hidden"], true);
    // A button's title is a label of its own below it.
    ASSERT_FALSE(save["children"].empty());
    EXPECT_EQ(save["children"][0]["text"], "Save");
}

}  // namespace
