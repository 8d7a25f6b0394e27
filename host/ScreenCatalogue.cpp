/*
 * Lists the editor's screens as data, each with the gestures that open and close it, and plays
 * those gestures on a stage. The lists are built from shared step sequences joined with operator+,
 * and whatever an opening sequence creates or switches on, its closing sequence deletes or
 * switches off. When played, each step becomes a one-line gesture script, its query looked up only
 * after the step before has taken effect. A caller plays opens, may check the result with
 * screenShows, then plays closes to be back at the main screen for the next entry.
 */
#include "host/ScreenCatalogue.hpp"

#include <array>
#include <stdexcept>

#include "host/GestureScript.hpp"
#include "host/ScriptPlayer.hpp"
#include "host/ViewTree.hpp"
#include "platform/ui/UIWindow.hpp"

namespace Drevik::Host {
namespace {

using Gesture = ScreenStep::Gesture;
using Steps = std::vector<ScreenStep>;

// These helpers fill a ScreenStep by position, so their braces follow the order of its fields:
// gesture, query, by, text.
ScreenStep tap(std::string query) { return {Gesture::TAP, std::move(query), {}, {}}; }
ScreenStep longPress(std::string query) { return {Gesture::LONG_PRESS, std::move(query), {}, {}}; }
// The point is a distance from the centre of the view found, not a place to end at.
ScreenStep drag(std::string query, UIKit::CGPoint by) { return {Gesture::DRAG, std::move(query), by, {}}; }
// Carries no query: the text goes to whatever is first responder then, so the steps tap a text
// field before typing.
ScreenStep type(std::string text) { return {Gesture::TYPE, {}, {}, std::move(text)}; }
ScreenStep tapBeside() { return {Gesture::TAP_BESIDE, {}, {}, {}}; }

// Takes the left side by value, so the shared constants stay as they are while longer sequences
// are built from them.
Steps operator+(Steps first, const Steps& then) {
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

// ---- The sound browser and the alerts its buttons raise, over the User folder of a fresh home.
// Whatever an alert needs (a sound, a folder) is made on the way in and removed on the way out.
const Steps OPEN_BROWSER{tap("action=actionOpenSoundPresetBrowser:")};
// The arpeggiator panel and its pattern browser answer this same query. It still closes the right
// one, because steps look for the frontmost match: with both open, the first tap closes the
// browser and the second the panel.
const Steps CLOSE_BROWSER{tap("action=actionClose:")};
// The sequences below are built from the ones above as the program starts, so each must stay after
// those it uses.
const Steps IN_USER = OPEN_BROWSER + Steps{tap("class=UILabel title=User")};
// The same tap switches Alt mode on and off, so each path has to hold an even number of them,
// opens and closes together. WITH_FOLDER_SELECTED has one and AND_FOLDER_DELETED the other.
const Steps TOGGLE_ALT{tap("image=Alt")};
// The tap on the text field comes before the typing because typing needs a first responder; OK
// then ends the prompt.
const Steps MAKE_FOLDER{tap("image=NewFolder"), tap("class=UITextField"), type("Folder"), tap("title=OK")};
// The folder just made, or just left, is the library's selection, which Alt mode keeps.
const Steps SELECT_FOLDER = TOGGLE_ALT;
// Works on whatever is selected, so the folder must be the selection at this point; the second tap
// answers the confirmation.
const Steps DELETE_SELECTED{tap("image=Delete"), tap("title=OK")};
const Steps WITH_FOLDER_SELECTED = IN_USER + MAKE_FOLDER + SELECT_FOLDER;
// Starts with the folder selected and Alt mode on, and ends with the folder gone, Alt mode off and
// the browser closed.
const Steps AND_FOLDER_DELETED = DELETE_SELECTED + TOGGLE_ALT + CLOSE_BROWSER;
// Here the label is tapped without Alt mode, which goes into the folder instead of selecting it.
const Steps IN_FOLDER = IN_USER + MAKE_FOLDER + Steps{tap("class=UILabel title=Folder")};
// Back out of it, the folder is not selected: a tap selects it.
const Steps OUT_OF_FOLDER =
    Steps{tap("action=actionGoBack:")} + TOGGLE_ALT + Steps{tap("class=UILabel title=Folder")} + AND_FOLDER_DELETED;

// One query serves all four item selectors; what tells them apart is the picture that opens them.
const char* const ITEM_SELECTOR = "class=UICollectionView";

// ---- The settings and what their panels push.
const Steps OPEN_SETTINGS{tap("image=Settings")};
// Closes the settings from their first panel; a panel pushed on top has to be left with BACK
// first.
const Steps CLOSE_SETTINGS{tap("action=didPressCloseButton:")};
// Goes back one panel. The micro tuning browser lies two deep, so its way out is BACK twice and
// then CLOSE_SETTINGS.
const Steps BACK{tap("action=chromeButtonPressed:")};
// The panel list scrolls under a finger that starts on a caption, not on a control.

}  // namespace

// Each entry gives the name, the steps in, the steps out and the query that proves the screen is
// open. An empty query leaves nothing to check. The overwrite entry shows the pattern: it makes a
// folder, goes in and saves twice with the same taps, so that the second OK raises the
// confirmation; Cancel, going back and deleting the folder then remove the saved sound with it.
const std::vector<CatalogueScreen>& screenCatalogue() {
    // Built at the first call and kept, so the reference stays valid for the rest of the program.
    static const std::vector<CatalogueScreen> screens{
        {"main-screen", {}, {}, ""},
        {"common-strip-compact", {tap("class=Drevik_SideEdgeButton")}, {tap("class=Drevik_SideEdgeButton")}, ""},
        {"common-panel", {tap("image=CommonParam")}, {tapBeside()}, "class=Drevik_ScalableContainerView"},
        // The item selectors, from the type pictures of oscillator A, the noise, filter A and the routing.
        {"item-selector-oscillator", {tap("class=Drevik_Ctrl_Image tag=11100")}, {tapBeside()}, ITEM_SELECTOR},
        {"item-selector-noise", {tap("class=Drevik_Ctrl_Image tag=12100")}, {tapBeside()}, ITEM_SELECTOR},
        {"item-selector-filter", {tap("class=Drevik_Ctrl_Image tag=15100")}, {tapBeside()}, ITEM_SELECTOR},
        {"item-selector-routing", {tap("class=Drevik_Ctrl_Image tag=10100")}, {tapBeside()}, ITEM_SELECTOR},
        {"arpeggiator", {tap("image=Arpeggio")}, {tap("action=actionClose:")}, "action=actionFile:"},
        {"arpeggiator-pattern-browser",
         {tap("image=Arpeggio"), tap("action=actionFile:")},
         {tap("action=actionClose:"), tap("action=actionClose:")},
         "action=actionFn3:"},
        {"midi-learn", {tap("image=MIDI")}, {tap("image=MIDI")}, ""},
        {"midi-mapping-element-editor",
         {tap("image=MIDI"), longPress("class=Drevik_ControlStatusView")},
         {tap("action=actionClose:"), tap("image=MIDI")},
         "action=actionShaper:"},
        {"sound-browser", OPEN_BROWSER, CLOSE_BROWSER, "action=actionFn3:"},
        {"sound-browser-user-folder", IN_USER, CLOSE_BROWSER, "action=actionFn3:"},
        {"browser-save-prompt", IN_USER + Steps{tap("image=SaveFile")}, Steps{tap("title=Cancel")} + CLOSE_BROWSER,
         "class=UITextField"},
        {"browser-invalid-name",
         IN_USER + Steps{tap("image=SaveFile"), tap("class=UITextField"), type("/"), tap("title=OK")},
         Steps{tap("title=OK")} + CLOSE_BROWSER, "title=ERROR"},
        // The sound is saved inside a folder of its own, so that going leaves the User folder as it was.
        {"browser-overwrite-confirmation",
         IN_FOLDER + Steps{tap("image=SaveFile"), tap("title=OK"), tap("image=SaveFile"), tap("title=OK")},
         Steps{tap("title=Cancel")} + OUT_OF_FOLDER, "title=Confirmation"},
        {"browser-new-folder-prompt", IN_USER + Steps{tap("image=NewFolder")},
         Steps{tap("title=Cancel")} + CLOSE_BROWSER, "class=UITextField"},
        {"browser-rename-prompt", WITH_FOLDER_SELECTED + Steps{tap("image=Rename")},
         Steps{tap("title=Cancel")} + AND_FOLDER_DELETED, "class=UITextField"},
        {"browser-delete-confirmation", WITH_FOLDER_SELECTED + Steps{tap("image=Delete")},
         Steps{tap("title=OK")} + TOGGLE_ALT + CLOSE_BROWSER, "title=Delete"},
        {"browser-move-needs-destination", WITH_FOLDER_SELECTED + Steps{tap("image=Move")},
         Steps{tap("title=OK")} + AND_FOLDER_DELETED, "title=Move"},
        {"browser-empty-folder-send", WITH_FOLDER_SELECTED + Steps{tap("image=Send")},
         Steps{tap("title=OK")} + AND_FOLDER_DELETED, "title=Error"},
        {"browser-rename-folder-prompt", IN_FOLDER + Steps{tap("action=actionRenameDirectory:")},
         Steps{tap("title=Cancel")} + OUT_OF_FOLDER, "class=UITextField"},
        {"settings", OPEN_SETTINGS, CLOSE_SETTINGS, "action=didPressCloseButton:"},
        {"micro-tuning-editor", OPEN_SETTINGS + Steps{tap("action=actionShowMicroTuningEditorVw:")},
         BACK + CLOSE_SETTINGS, "class=MicroTuningEditorKeyVw"},
        {"micro-tuning-browser",
         OPEN_SETTINGS + Steps{tap("action=actionShowMicroTuningEditorVw:"), tap("action=actionShowFileMng:")},
         BACK + BACK + CLOSE_SETTINGS, "action=actionFn3:"},
        {"midi-mapping-browser",
         OPEN_SETTINGS + Steps{drag("class=UILabel title=\"Timing Shift\"", {0, -250}),
                               tap("action=actionShowMidiMappingFileMng:")},
         BACK + CLOSE_SETTINGS, "action=actionFn3:"},
        {"about",
         OPEN_SETTINGS + Steps{drag("class=UILabel title=\"Timing Shift\"", {0, -400}),
                               drag("class=UILabel title=\"MIDI Mapping Take-over\"", {0, -400}),
                               tap("action=actionShowAbout:")},
         BACK + CLOSE_SETTINGS, "title=About"},
    };
    return screens;
}

namespace {

// Puts the query behind a tapview command and runs it through the script parser, so that the
// catalogue and the scripts share one query syntax.
ViewQuery parseQuery(const std::string& text) {
    const GestureScript script = parseGestureScript("tapview " + text);
    return std::get<Script::TapView>(script.lines.front().command).query;
}

// Finds the step's view as things stand now and gives its middle as a point a finger can be put
// down on. Layout runs first, since the step before may have left views without their final
// frames. Where several views match, the frontmost is taken, which is what a finger would reach
// when a panel lies over another.
UIKit::CGPoint centreOfFrontmost(const CatalogueScreen& screen, const ScreenStep& step, UIKit::UIWindow& window) {
    window.layoutWindowIfNeeded();
    const UIKit::UIView* view = findFrontmostShownView(window, parseQuery(step.query));
    if (view == nullptr) throw std::runtime_error(screen.name + ": no view on the screen matches " + step.query);
    // The middle is worked out in the view's own coordinates, origin included, and only then
    // converted. Bounds at (0, 100) sized 40 by 20 give (20, 110).
    const UIKit::CGRect bounds = view->bounds();
    return view->convertPointToView({UIKit::CGRectGetMidX(bounds), UIKit::CGRectGetMidY(bounds)}, nullptr);
}

// A corner of the window that none of the front layer's views covers.
UIKit::CGPoint besideFrontLayer(UIKit::UIWindow& window) {
    // Keeps the point off the very edge: in a window of 1024 by 768 the corners tried are (8, 8),
    // (1016, 8), (8, 760) and (1016, 760).
    constexpr UIKit::CGFloat INSET = 8.0;
    const UIKit::CGRect bounds = window.bounds();
    const std::array<UIKit::CGPoint, 4> corners{{{INSET, INSET},
                                                 {bounds.size.width - INSET, INSET},
                                                 {INSET, bounds.size.height - INSET},
                                                 {bounds.size.width - INSET, bounds.size.height - INSET}}};
    // The last subview is the one on top. Its children are tested and not the layer itself,
    // because a layer as large as the window would cover every corner.
    const auto layers = window.subviews();
    for (const UIKit::CGPoint corner : corners) {
        bool covered = false;
        if (!layers.empty()) {
            for (const auto& view : layers.back()->subviews()) {
                // One child over the corner is enough to rule it out. Without any layer nothing is
                // covered and the first corner is taken.
                covered =
                    covered || UIKit::CGRectContainsPoint(view->convertRectToView(view->bounds(), nullptr), corner);
            }
        }
        if (!covered) return corner;
    }
    // With all four corners covered, the top left one is used.
    return corners.front();
}

}  // namespace

// Turns the steps into script commands one at a time. They can't be made into one script
// beforehand, as a later step's view may exist only once an earlier step has been played.
void playScreenSteps(const CatalogueScreen& screen, const std::vector<ScreenStep>& steps, ScriptStage& stage) {
    for (const ScreenStep& step : steps) {
        UIKit::UIWindow& window = stage.window();
        Script::Command command;
        switch (step.gesture) {
            case Gesture::TAP:
                command = Script::Tap{centreOfFrontmost(screen, step, window)};
                break;
            case Gesture::LONG_PRESS:
                command = Script::LongPress{centreOfFrontmost(screen, step, window)};
                break;
            case Gesture::DRAG: {
                const UIKit::CGPoint from = centreOfFrontmost(screen, step, window);
                // The end is the start plus the step's distance: from (500, 600) by (0, -400) the
                // finger goes to (500, 200), which pulls the content up.
                command = Script::Drag{from, {from.x + step.by.x, from.y + step.by.y}, ScriptTiming::DRAG_SECONDS};
                break;
            }
            case Gesture::TYPE:
                command = Script::Type{step.text};
                break;
            case Gesture::TAP_BESIDE:
                command = Script::Tap{besideFrontLayer(window)};
                break;
        }
        // A new script for each step means each starts with all fingers counted as up. The line
        // number is only a filler that an error from the player would carry.
        playGestureScript(GestureScript{{ScriptLine{1, command}}}, stage);
    }
    // Runs what is due once more after the last step. For a screen without steps, such as the main
    // screen, this is all that happens.
    stage.pass(0.0);
}

// Answers true for an empty query before parsing anything; otherwise lays the window out first, as
// the search depends on what is shown where.
bool screenShows(const CatalogueScreen& screen, UIKit::UIWindow& window) {
    if (screen.shows.empty()) return true;
    window.layoutWindowIfNeeded();
    return findFrontmostShownView(window, parseQuery(screen.shows)) != nullptr;
}

}  // namespace Drevik::Host
