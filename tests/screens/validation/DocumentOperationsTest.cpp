// The four kinds of documents the editor edits, each in its browser opened as a person opens it,
// put through a seeded run of random operations with fingers on the browser's buttons and rows,
// typed names and the alerts' buttons: saves, loads, renames, duplicates, new folders, folder
// renames, moves, deletions and sends, under valid names, names in use and names no file may
// carry. A model of the kind's folder says what each operation must leave; after every one the
// disk is compared with it (every document byte for byte, and every document still reads as a
// document), a refusal must have shown an alert, and at the end nothing outside the data root
// has changed.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "controls/Drevik_CmndButton.hpp"
#include "engine/MicroTuning.hpp"
#include "engine/MultiPartText.hpp"
#include "engine/PresetDocFileManager.hpp"
#include "platform/ui/ShareService.hpp"
#include "platform/ui/UIAlertController.hpp"
#include "platform/ui/UIButton.hpp"
#include "platform/ui/UIClassRegistry.hpp"
#include "platform/ui/UINavigationController.hpp"
#include "platform/ui/UIScrollView.hpp"
#include "plugin/Drevik_Core.hpp"
#include "plugin/Shared_Information.hpp"
#include "screens/browser/Drevik_PrstDocFileBrwsVwCtrlr.hpp"
#include "screens/Drevik_SynthFrmwrk_EdtrFrmVw.hpp"
#include "screens/Drevik_SynthFrmwrk_MainVwCntrlr.hpp"
#include "screens/editors/MicroTuningEditorVwCtrlr.hpp"
#include "screens/settings/Drevik_SettingsVwCtrlr.hpp"
#include "screens/settings/MidiSettingSelectors.hpp"
#include "screens/settings/ParameterSettingPanels.hpp"
#include "synth/cendrova/AudioEngine.hpp"
#include "tests/screens/DocumentBrowserFixture.hpp"
#include "tests/support/TemporaryHome.hpp"
#include "tests/ui_support/ScreenHarness.hpp"

namespace Drevik {
namespace {

using namespace UIKit;
using Test::fileText;
using Test::topAlert;
namespace fs = std::filesystem;

// The numeric value goes into each run's seed, so reordering the kinds changes which operations
// each one goes through.
enum class Kind { SOUNDS, ARPEGGIATOR, MICRO_TUNING, MIDI_MAPPING };

std::string kindName(Kind kind) {
    switch (kind) {
        case Kind::SOUNDS:
            return "sound presets";
        case Kind::ARPEGGIATOR:
            return "arpeggiator patterns";
        case Kind::MICRO_TUNING:
            return "micro-tunings";
        case Kind::MIDI_MAPPING:
            return "MIDI mappings";
    }
    return "?";
}

// What a folder holds: each entry by its path relative to the folder, a document or other file
// with its bytes, a directory with none.
using Tree = std::map<std::string, std::optional<std::string>>;

// A folder that does not exist gives the same empty tree as an empty one. Paths in leftOut are
// matched as the iterator spells them, which is the folder's own spelling followed by the entry's
// path, so they must begin with the same spelling.
Tree treeOf(const fs::path& folder, const std::set<fs::path>& leftOut = {}) {
    Tree tree;
    if (!fs::exists(folder)) return tree;
    for (auto entry = fs::recursive_directory_iterator(folder); entry != fs::recursive_directory_iterator(); ++entry) {
        if (leftOut.contains(entry->path())) {
            // Leaving the directory out of the tree is not enough: without this call the iterator
            // would still descend into it and list what lies below.
            if (entry->is_directory()) entry.disable_recursion_pending();
            continue;
        }
        // The generic form separates with '/' on each platform, which join, parentOf and
        // lastNameOf rely on.
        const std::string relative = fs::relative(entry->path(), folder).generic_string();
        if (entry->is_directory()) {
            // No value marks a directory, while an empty file has an empty string, so the two
            // compare as different even under the same name.
            tree[relative] = std::nullopt;
        } else {
            tree[relative] = fileText(entry->path());
        }
    }
    return tree;
}

// Prints paths only, with a slash after directories. Two trees that differ just in a document's
// bytes therefore print alike.
std::string describe(const Tree& tree) {
    std::string text;
    for (const auto& [path, content] : tree) text += "  " + path + (content ? "" : "/") + "\n";
    return text.empty() ? "  (empty)\n" : text;
}

// The empty folder stands for the root and adds no leading slash: join("", "A") is "A" and
// join("A", "B") is "A/B". Model keys must have this form to be found.
std::string join(const std::string& folder, const std::string& name) {
    return folder.empty() ? name : folder + "/" + name;
}

// The part before the last slash: "A/B/c" gives "A/B", and an entry directly in the root, such as
// "A", gives the empty string that join takes for the root.
std::string parentOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string lastNameOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Names a person might type. Valid ones are drawn from letters (some beyond ASCII), digits and
// the punctuation a name may hold; refused ones each carry one fault the browser must name.
class Names {
public:
    explicit Names(unsigned seed) : random_(seed) {}

    // Strings one to three pieces together and puts an N in front. "Bass" and " " make "Bass ",
    // which becomes "Bass 9" and is returned as "NBass 9". At least one piece is drawn and none is
    // empty, so back() has a character to read.
    std::string valid() {
        static const std::vector<std::string> pieces = {"Bass", "Lead", "Pad", "Keys", "Étude", "Åre", "音色", "Sub",
                                                        "2",    "77",   "-",   "_",    " ",     "(x)", ".v",   "#1"};
        std::string name;
        const int count = pick(1, 3);
        for (int i = 0; i < count; ++i) name += pieces[pick(0, static_cast<int>(pieces.size()) - 1)];
        // A name starts with a letter, so no dot leads it and nothing trims to another name.
        if (name.back() == ' ') name += "9";
        return "N" + name;
    }

    // One time in three the name comes from the fixed list, where the 300 letters exceed the 255
    // that common file systems allow for a name. Otherwise one forbidden character goes into a
    // valid name, somewhere after its leading N.
    std::string refused() {
        static const std::vector<std::string> faulty = {"..",
                                                        ".",
                                                        ".hidden",
                                                        "   ",
                                                        "../escape",
                                                        "../../../outside",
                                                        "/tmp/absolute",
                                                        "a/../../b",
                                                        std::string(300, 'x')};
        static const std::string forbidden = "\\/:*?\"'<>|";
        if (pick(0, 2) == 0) return faulty[pick(0, static_cast<int>(faulty.size()) - 1)];
        std::string name = valid();
        name.insert(static_cast<std::size_t>(pick(1, static_cast<int>(name.size()))), 1,
                    forbidden[pick(0, static_cast<int>(forbidden.size()) - 1)]);
        return name;
    }

    // Blanks around a valid name, which the browser trims.
    std::string padded(const std::string& name) {
        // Callers type the padded form but put the bare name in the model, so a blank left in the
        // file name shows up as a difference on disk.
        return std::string(pick(0, 2), ' ') + name + std::string(pick(0, 1), ' ');
    }

    // Both ends are included, and low must not exceed high, so callers make sure a list has
    // entries before they pass its size less one. The standard leaves the distribution's algorithm
    // to the library, so a seed repeats its run only with the same standard library.
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    float fraction() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(random_); }

private:
    // One generator feeds names, choices and engine values alike. An extra draw anywhere shifts
    // everything drawn after it and so changes the rest of a seeded run.
    std::mt19937 random_;
};

// Drives one kind's browser and keeps a model of its user folder beside it. An operation copies
// the model to before, works the controls, changes model and place to what should result, and
// calls settle(), which compares them with the disk and the browser. An operation that finds
// nothing to work on hands over to another that creates something or moves elsewhere.
class DocumentOperations : public Test::DocumentBrowserTest, public ::testing::WithParamInterface<Kind> {
protected:
    // Counted per opening of the browser; the test opens it twice, so a run without failures makes
    // 90.
    static constexpr int OPERATIONS = 45;

    // The cast must succeed before anything else can work, since each kind's browser is reached
    // from the synth's main screen. Throwing here makes googletest report the test as failed
    // without running its body.
    DocumentOperations() {
        ShareService::install(nullptr);
        showInstrument();
        synthScreen = std::dynamic_pointer_cast<Drevik_SynthFrmwrk_MainVwCntrlr>(core()->mainViewController());
        if (!synthScreen) throw std::logic_error("the core has no synth main screen");
        play(TICK);
    }
    ~DocumentOperations() override { ShareService::install(nullptr); }

    // ---- The kind
    PresetDocFileManager& library() const { return *browser->docFileManager(); }
    // Takes the five characters of "_pack" off the end: "abc_pack" gives "abc". The result has no
    // leading dot, so callers add it. It asks the browser's library, so a browser must be open.
    std::string extension() const {
        const std::string pack = library().pack_file_extension();
        return pack.substr(0, pack.size() - std::string("_pack").size());
    }
    fs::path userFolder() const {
        switch (GetParam()) {
            case Kind::SOUNDS:
                return Shared_Information::soundUserDataDirectoryPath();
            case Kind::ARPEGGIATOR:
                return Shared_Information::arpeggiatorUserDataDirectoryPath();
            case Kind::MICRO_TUNING:
                return Shared_Information::microtuningUserDataDirectoryPath();
            case Kind::MIDI_MAPPING:
                return Shared_Information::midimappingUserDataDirectoryPath();
        }
        return {};
    }
    // Gives both the bytes a save must write and the bytes a load must bring back. The comparisons
    // hold only as long as serializing an unchanged engine yields the same text each time.
    std::string contentOfEngine() const { return engine().serialize(library().serializeWhat(), SerializeWhere::FILE); }
    // Changes what a document of the kind holds, so documents saved one after another differ.
    void varyTheEngine(Names& names) {
        switch (GetParam()) {
            case Kind::SOUNDS:
                setVolume(names.fraction());
                break;
            case Kind::ARPEGGIATOR: {
                ArpeggiatorData data = engine().arpeggiatorData();
                data.stepLength = static_cast<unsigned>(names.pick(2, 16));
                data.swing = names.fraction();
                engine().setArpeggiatorData(data);
                break;
            }
            case Kind::MICRO_TUNING:
                // Picks one of twelve indexes and a detune between minus and plus one half.
                engine().instrument().microTuning()->setDetune(names.pick(0, 11), names.fraction() - 0.5f);
                break;
            case Kind::MIDI_MAPPING:
                break;  // the mapper's table stays; its documents are alike
        }
    }

    // ---- Opening and closing, by the controls a person touches
    void tapView(UIView& view) {
        // The tap goes to the view's centre, so frames must be up to date before it is computed.
        // The second layout places whatever the tap brought on screen, ready for the next step.
        harness.window().layoutWindowIfNeeded();
        harness.tap(harness.centerOf(view));
        harness.window().layoutWindowIfNeeded();
    }
    // Leaves browser set and a folder of the library on show, which library(), extension() and the
    // operations need. The two kinds reached through the settings also set navigation on the way,
    // and closeBrowser() needs it for a browser without a close button.
    Drevik_PrstDocFileBrwsVwCtrlr& openBrowser() {
        switch (GetParam()) {
            case Kind::SOUNDS:
                tapView(*synthScreen->edtrFrmVw()->btnSoundPresetName());
                takeBrowser(Drevik::Test::topPresentedController(harness));
                break;
            case Kind::ARPEGGIATOR:
                browser = synthScreen->showArpeggiatorPresetFileBrowser(*synthScreen,
                                                                        synthScreen->edtrFrmVw()->btnArpeggiator());
                harness.window().layoutWindowIfNeeded();
                break;
            case Kind::MICRO_TUNING: {
                // settingsPanel() has to run first, as it fills navigation. The tap then pushes
                // the editor on that stack, and the editor's first button leads on to the browser.
                tapSettingsPanelButton(settingsPanel<MicroTuning_SettingPanelView>());
                auto* editor = dynamic_cast<MicroTuningEditorVwCtrlr*>(navigation->topViewController());
                if (editor == nullptr) throw std::logic_error("the micro-tuning panel pushed no editor");
                tapView(firstButtonIn(*editor->view()));
                takeBrowser(navigation->topViewController());
                break;
            }
            case Kind::MIDI_MAPPING:
                tapSettingsPanelButton(settingsPanel<MidiMapping_SettingPanelView>());
                takeBrowser(navigation->topViewController());
                break;
        }
        if (!browser) throw std::logic_error("no browser of " + kindName(GetParam()) + " opened");
        // Only an empty directory calls for entering User. On a later opening the library may
        // still be in a folder of the previous run, and the test picks that place up.
        if (library().currentDirectory().empty()) enter("User");
        return *browser;
    }
    // Releases both controllers at the end, so library() and extension() must not be used again
    // until the next openBrowser(). Anything still wanted from the browser has to be read before
    // this call.
    void closeBrowser() {
        if (browser->closeButton()) {
            tap(browser->btnClose());
        } else {
            // A browser pushed on the settings' navigation stack has no close button of its own,
            // so the stack is popped to its root and the whole settings screen dismissed, both
            // without animation.
            navigation->popToRootViewControllerAnimated(false);
            synthScreen->dismissViewControllerAnimated(false, nullptr);
        }
        harness.window().layoutWindowIfNeeded();
        const UIViewController* left = Drevik::Test::topPresentedController(harness);
        EXPECT_EQ(left, synthScreen.get()) << kindName(GetParam()) << ": the browser stayed under "
                                           << (left ? UIClassRegistry::shared().classNameOf(*left) : "");
        browser.reset();
        navigation.reset();
    }
    // Casting a null pointer gives null, so a missing controller and one of another class both end
    // in the throw. shared_from_this() makes the fixture a co-owner, which keeps the browser alive
    // while an operation uses it.
    void takeBrowser(UIViewController* shown) {
        auto* found = dynamic_cast<Drevik_PrstDocFileBrwsVwCtrlr*>(shown);
        if (found == nullptr) throw std::logic_error("no browser shown");
        browser = std::dynamic_pointer_cast<Drevik_PrstDocFileBrwsVwCtrlr>(found->shared_from_this());
        harness.window().layoutWindowIfNeeded();
    }
    template <class Panel>
    Panel& settingsPanel() {
        // The tap presents the settings inside a navigation controller, whose first controller is
        // the settings screen. The panel is then found by its class and not by its position, so
        // the order of panels may change freely. The reference returned belongs to that screen and
        // must not outlive it.
        tapView(*synthScreen->edtrFrmVw()->btnConfig());
        navigation = std::dynamic_pointer_cast<UINavigationController>(synthScreen->presentedViewController());
        if (!navigation) throw std::logic_error("the settings button opened nothing");
        auto* settings = dynamic_cast<Drevik_SettingsVwCtrlr*>(navigation->viewControllers().front().get());
        for (const auto& shown : settings->addedPanelViews()) {
            if (auto* panel = dynamic_cast<Panel*>(shown.get())) {
                // Scrolled into view, as a finger scrolls the column.
                settings->pannelContainerView()->scrollRectToVisible(panel->frame(), false);
                return *panel;
            }
        }
        throw std::logic_error("the settings screen shows no such panel");
    }
    void tapSettingsPanelButton(UIView& panel) { tapView(firstButtonIn(panel)); }
    // The same search as findButton(), for callers that cannot go on without a button: it throws
    // where the other returns null. A view that is itself a button is returned directly.
    static UIButton& firstButtonIn(UIView& view) {
        if (auto* button = dynamic_cast<UIButton*>(&view)) return *button;
        for (const auto& subview : view.subviews()) {
            if (UIButton* found = findButton(*subview)) return *found;
        }
        throw std::logic_error("no button in the view");
    }
    // Depth first and in subview order, testing a view before its children. An outer button is
    // therefore found before one nested in it, and a first subview's whole subtree is searched
    // before the second subview.
    static UIButton* findButton(UIView& view) {
        if (auto* button = dynamic_cast<UIButton*>(&view)) return button;
        for (const auto& subview : view.subviews()) {
            if (UIButton* found = findButton(*subview)) return found;
        }
        return nullptr;
    }

    // ---- Rows, found by the entry they list
    // The row of the entry of that file name in the place shown.
    NSIndexPath rowOf(const std::string& fileName) const {
        // The index in items() is used as the row in section 0. It is looked up for each tap,
        // because an operation that adds, renames or removes an entry can shift the rows.
        const auto& items = browser->items();
        for (std::size_t row = 0; row < items.size(); ++row) {
            if (items[row].path().filename().string() == fileName) {
                return NSIndexPath::indexPathForRow(static_cast<NSInteger>(row), 0);
            }
        }
        throw std::logic_error("no row lists " + fileName);
    }
    // What the tap does depends on the mode: with alt off it loads a document or enters a folder,
    // with alt on it selects the row. Callers therefore set the mode first.
    void tapEntry(const std::string& fileName) {
        if (!Drevik::Test::tapRow(harness, *browser->tableView(), rowOf(fileName)))
            throw std::logic_error("no row " + fileName);
        harness.window().layoutWindowIfNeeded();
    }
    // Alt mode with no row selected, then these rows selected.
    void selectInAltMode(const std::vector<std::string>& fileNames) {
        setAlt(false);
        setAlt(true);
        // The rows tapped below must be the whole selection, or the operation would also reach
        // entries the model does not expect to change. If rows are still selected after the first
        // switch, the mode is switched once more.
        if (!browser->tableView()->indexPathsForSelectedRows().empty()) {
            setAlt(false);
            setAlt(true);
        }
        for (const std::string& name : fileNames) tapEntry(name);
    }

    // ---- The model
    // Entries directly in the folder, by file name.
    std::vector<std::string> entriesIn(const std::string& folder, bool directories, bool documents) const {
        // Names come out in the model's sorted order, so the same draw picks the same entry
        // whatever order the disk or the browser lists them in.
        std::vector<std::string> names;
        for (const auto& [path, content] : model) {
            // Only direct children pass: for the folder "A", "A/x" counts while "A/B/x" has the
            // parent "A/B" and is skipped.
            if (parentOf(path) != folder) continue;
            if ((content == std::nullopt && directories) || (content != std::nullopt && documents)) {
                names.push_back(lastNameOf(path));
            }
        }
        return names;
    }
    bool taken(const std::string& fileName) const { return model.contains(join(place, fileName)); }
    // A path the model lacks is not a directory. The second test asks whether the entry has a
    // value at all, so an empty document, which holds an empty string, is not mistaken for a
    // directory.
    bool isDirectory(const std::string& path) const { return model.contains(path) && !model.at(path); }
    // A fresh valid name whose document, folder and row title all are free in the place.
    std::string freshName(Names& names) const {
        // Draws until both forms are free. With the extension "abc", "N2" is rejected when either
        // a folder "N2" or a document "N2.abc" is there, so the name suits a save, a folder or a
        // rename alike.
        for (;;) {
            const std::string name = names.valid();
            if (!taken(name) && !taken(name + "." + extension())) return name;
        }
    }
    // Moves the entry and everything below it to the new path.
    void moveInModel(const std::string& from, const std::string& to) {
        // Renamed entries are gathered apart, since a map's keys cannot be changed in place and
        // the loop might otherwise meet them again. Moving "A" to "B/A" turns "A/x" into "B/A/x",
        // and the slash in the test keeps a neighbour "AB" where it is. merge() does not replace a
        // key already present, so callers first make sure the target is free.
        Tree moved;
        for (auto entry = model.begin(); entry != model.end();) {
            if (entry->first == from || entry->first.starts_with(from + "/")) {
                moved[to + entry->first.substr(from.size())] = entry->second;
                entry = model.erase(entry);
            } else {
                ++entry;
            }
        }
        model.merge(moved);
    }
    // Uses the same prefix rule as moveInModel() but keeps the original: copying "A" to "A (COPY)"
    // adds "A (COPY)/x" for "A/x" with the same bytes. The target must be free here too.
    void copyInModel(const std::string& from, const std::string& to) {
        Tree copied;
        for (const auto& [path, content] : model) {
            if (path == from || path.starts_with(from + "/")) copied[to + path.substr(from.size())] = content;
        }
        model.merge(copied);
    }
    // Takes a directory's whole subtree with it; the added slash spares a neighbour whose name
    // merely begins alike.
    void removeFromModel(const std::string& path) {
        std::erase_if(model,
                      [&](const auto& entry) { return entry.first == path || entry.first.starts_with(path + "/"); });
    }

    // ---- One operation's outcome
    // The disk must hold the model (changed as the operation says when it went through, as it was
    // when it was refused), every document must read as one, no alert may be left open, and a
    // refusal must have been shown.
    enum class Expect { DONE, REFUSED };
    // Callers set model and place to the expected outcome before this call. They also answer any
    // error first: an answerError() among the arguments runs before the body, so the check for an
    // open alert sees the screen after it. refusalShown is read only for REFUSED, which lets
    // move() report a partly blocked move as DONE.
    void settle(const std::string& operation, Expect expected, bool refusalShown, const Tree& before) {
        SCOPED_TRACE(kindName(GetParam()) + ", operation " + std::to_string(operations) + ": " + operation);
        EXPECT_FALSE(alertShown()) << "an alert is left open: " << alertTitle() << ": " << alertMessage();
        if (expected == Expect::REFUSED) {
            EXPECT_TRUE(refusalShown) << "a refusal showed no alert";
            model = before;
        }
        const Tree disk = treeOf(userFolder());
        EXPECT_EQ(disk, model) << "on disk:\n" << describe(disk) << "expected:\n" << describe(model);
        model = disk;  // go on from what is there, so one fault is reported once
        for (const auto& [path, content] : disk) {
            // An empty document is one with nothing in it (a mapping of no controllers).
            if (content && !content->empty() && path.ends_with("." + extension())) {
                EXPECT_TRUE(MultiPartText().deserialize(*content)) << path << " does not read as a document";
            }
        }
        const std::string shown = library().currentDirectory();
        // The library shows the root as a dot after the prefix, while place is empty there. With
        // place "A/B" the text expected is the prefix followed by "A/B".
        EXPECT_EQ(shown, prefix() + (place.empty() ? "." : place)) << "the browser is elsewhere";
    }
    std::string prefix() const {
        // Keeps everything up to and including the colon: "X:A/B" gives "X:". Without a colon
        // find() returns npos, adding one wraps to zero, and the prefix is empty.
        return library().currentDirectory().substr(0, library().currentDirectory().find(':') + 1);
    }
    // Answers the alert on show, when one is: true when it was an error.
    bool answerError() {
        if (!alertShown()) return false;
        // The title is read before OK closes the alert. An alert with any title but these three is
        // closed as well but gives false, so an expected refusal that appears under another title
        // fails in settle().
        const std::string title = alertTitle();
        press("OK");
        return title == "ERROR" || title == "Error" || title == "Move";
    }
    // Types into the name prompt on show and presses OK.
    void enterName(const std::string& name) {
        // A fatal assertion returns from this method only, and the calling operation carries on.
        // The failure it records ends the run at the loop's next check in runOperations().
        ASSERT_TRUE(alertShown()) << "no name prompt";
        typeName(name);
        press("OK");
    }

    // ---- The operations; each returns its name for the trace
    std::string save(Names& names) {
        // The buttons have two meanings: Fn3 saves with alt off and duplicates with alt on, just
        // as Fn2 makes a folder or sends. The mode must be set before the tap.
        setAlt(false);
        const Tree before = model;
        varyTheEngine(names);
        // Taken after the engine is varied and before the browser is touched, so these are exactly
        // the bytes the new file must hold.
        const std::string content = contentOfEngine();
        const auto documents = entriesIn(place, false, true);
        // Zero saves onto an existing document, one tries a refused name, two and three save under
        // a fresh name. Zero in a place without documents falls through to the fresh name.
        const int choice = names.pick(0, 3);
        if (choice == 0 && !documents.empty()) {
            const std::string file = documents[names.pick(0, static_cast<int>(documents.size()) - 1)];
            // Removes the extension and its dot, as the prompt takes a bare name: "NPad.abc" has
            // eight characters, less three and one leaves "NPad".
            const std::string stem = file.substr(0, file.size() - extension().size() - 1);
            const bool overwrite = names.pick(0, 1) == 1;
            tap(browser->btnFn3());
            enterName(stem);
            EXPECT_EQ(alertTitle(), "Confirmation") << kindName(GetParam()) << ": saving onto " << file;
            press(overwrite ? "OK" : "Cancel");
            // After Cancel the model keeps the old bytes, so settle() shows that the existing
            // document was left untouched. Neither answer is a refusal, hence DONE for both.
            if (overwrite) model[join(place, file)] = content;
            settle("save onto " + file + (overwrite ? ", overwritten" : ", kept"), Expect::DONE, false, before);
            return "save onto";
        }
        if (choice == 1) {
            const std::string name = names.refused();
            tap(browser->btnFn3());
            enterName(name);
            settle("save as refused name '" + name + "'", Expect::REFUSED, answerError(), before);
            return "save refused";
        }
        const std::string name = freshName(names);
        tap(browser->btnFn3());
        enterName(names.padded(name));
        model[join(place, name + "." + extension())] = content;
        settle("save as '" + name + "'", Expect::DONE, answerError(), before);
        return "save";
    }

    std::string load(Names& names) {
        const auto documents = entriesIn(place, false, true);
        if (documents.empty()) return save(names);
        setAlt(false);
        const Tree before = model;
        const std::string file = documents[names.pick(0, static_cast<int>(documents.size()) - 1)];
        // Moves the engine away from the document where the kind allows it, so that the match
        // checked below comes from the load and not from what the engine already held.
        varyTheEngine(names);
        tapEntry(file);
        // The file came from a listing of documents only, so its model entry has a value to read.
        EXPECT_EQ(contentOfEngine(), *model.at(join(place, file)))
            << kindName(GetParam()) << ": loading " << file << " gave the engine another content";
        EXPECT_EQ(library().presetName(), file.substr(0, file.size() - extension().size() - 1));
        settle("load " + file, Expect::DONE, false, before);
        return "load";
    }

    std::string rename(Names& names) {
        const auto entries = entriesIn(place, true, true);
        if (entries.empty()) return newFolder(names);
        const Tree before = model;
        const std::string old = entries[names.pick(0, static_cast<int>(entries.size()) - 1)];
        const bool folder = isDirectory(join(place, old));
        // The prompt deals in names without an extension. For a document the suffix is put back to
        // form the model's key; a folder has none, and the empty suffix fits the same expressions.
        const std::string suffix = folder ? "" : "." + extension();
        // The selection comes first because Fn1 renames the selected row; its tap opens the
        // prompt, and each branch below answers it.
        selectInAltMode({old});
        tap(browser->btnFn1());
        const int choice = names.pick(0, 3);
        if (choice == 0) {
            const std::string name = names.refused();
            enterName(name);
            settle("rename " + old + " to refused '" + name + "'", Expect::REFUSED, answerError(), before);
            return "rename refused";
        }
        if (choice == 1 && entries.size() > 1) {
            // A name in use by another entry of the same sort.
            std::string other;
            for (const auto& entry : entries) {
                // The last match is kept. Comparing the sort avoids offering a document a folder's
                // name, which would not clash with it: "N2" and "N2.abc" can stand side by side.
                // If nothing matches, the rename goes on to a fresh name.
                if (entry != old && isDirectory(join(place, entry)) == folder && entry.ends_with(suffix)) other = entry;
            }
            if (!other.empty()) {
                enterName(other.substr(0, other.size() - suffix.size()));
                settle("rename " + old + " onto " + other, Expect::REFUSED, answerError(), before);
                return "rename onto";
            }
        }
        const std::string name = freshName(names);
        enterName(names.padded(name));
        moveInModel(join(place, old), join(place, name + suffix));
        settle("rename " + old + " to '" + name + "'", Expect::DONE, answerError(), before);
        return "rename";
    }

    std::string newFolder(Names& names) {
        setAlt(false);
        const Tree before = model;
        tap(browser->btnFn2());
        const auto folders = entriesIn(place, true, false);
        // One in four tries a refused name, one in four the name of a folder already there, and
        // the rest a fresh name, also when there is no folder to clash with.
        const int choice = names.pick(0, 3);
        if (choice == 0) {
            const std::string name = names.refused();
            enterName(name);
            settle("new folder refused '" + name + "'", Expect::REFUSED, answerError(), before);
            return "new folder refused";
        }
        if (choice == 1 && !folders.empty()) {
            const std::string name = folders[names.pick(0, static_cast<int>(folders.size()) - 1)];
            enterName(name);
            settle("new folder onto " + name, Expect::REFUSED, answerError(), before);
            return "new folder onto";
        }
        const std::string name = freshName(names);
        enterName(names.padded(name));
        model[join(place, name)] = std::nullopt;
        settle("new folder '" + name + "'", Expect::DONE, answerError(), before);
        return "new folder";
    }

    std::string renameFolder(Names& names) {
        // The root is not a folder the model can rename, so another operation takes this turn.
        if (place.empty()) return navigate(names);
        setAlt(false);
        const Tree before = model;
        tap(browser->btnDirectoryName());
        const std::string parent = parentOf(place);
        const int choice = names.pick(0, 2);
        if (choice == 0) {
            const std::string name = names.refused();
            enterName(name);
            settle("rename this folder to refused '" + name + "'", Expect::REFUSED, answerError(), before);
            return "folder rename refused";
        }
        std::string name;
        do {
            // The renamed folder lands beside its siblings, so the name must be free in the
            // parent. freshName() looks in the current place, one level too deep for this.
            name = names.valid();
        } while (model.contains(join(parent, name)));
        enterName(names.padded(name));
        moveInModel(place, join(parent, name));
        // Must follow the model's move, which still needs the old path. The browser stays in the
        // renamed folder, and settle() compares its directory with the new place.
        place = join(parent, name);
        settle("rename this folder to '" + name + "'", Expect::DONE, answerError(), before);
        return "folder rename";
    }

    std::string duplicate(Names& names) {
        const auto entries = entriesIn(place, true, true);
        if (entries.empty()) return save(names);
        const Tree before = model;
        const std::string original = entries[names.pick(0, static_cast<int>(entries.size()) - 1)];
        const bool folder = isDirectory(join(place, original));
        // Only a document is split, at its last dot: "N.v.abc" gives "N.v" and ".abc". A folder
        // named "N.v" stays whole, so its copy is "N.v (COPY)" and not "N (COPY).v".
        const auto dot = folder ? std::string::npos : original.rfind('.');
        const std::string stem = original.substr(0, dot);
        const std::string suffix = dot == std::string::npos ? "" : original.substr(dot);
        std::string copy = stem + " (COPY)" + suffix;
        // Numbering starts at zero and only after the plain form is taken: "NPad (COPY).abc", then
        // "NPad (COPY 0).abc", then "NPad (COPY 1).abc". The model has to foresee the browser's
        // choice exactly.
        for (int number = 0; taken(copy); ++number) copy = stem + " (COPY " + std::to_string(number) + ")" + suffix;
        selectInAltMode({original});
        tap(browser->btnFn3());
        copyInModel(join(place, original), join(place, copy));
        settle("duplicate " + original, Expect::DONE, answerError(), before);
        return "duplicate";
    }

    // One of the entries, or two.
    static std::vector<std::string> oneOrTwoOf(std::vector<std::string> entries, Names& names) {
        // The list must not be empty. It is taken by value, so the first choice can be struck out
        // before the second is drawn and the two are different entries.
        std::vector<std::string> chosen{entries[names.pick(0, static_cast<int>(entries.size()) - 1)]};
        if (entries.size() > 1 && names.pick(0, 1) == 1) {
            std::erase(entries, chosen.front());
            chosen.push_back(entries[names.pick(0, static_cast<int>(entries.size()) - 1)]);
        }
        return chosen;
    }

    std::string move(Names& names) {
        const auto entries = entriesIn(place, true, true);
        if (entries.empty()) return newFolder(names);
        const Tree before = model;
        const std::vector<std::string> chosen = oneOrTwoOf(entries, names);
        selectInAltMode(chosen);
        tap(browser->btnFn4());
        // The folders the sheet offers, read from its titles (a tab per level below the top); a
        // folder is closed to the move when it is a chosen entry, lies inside one or holds one.
        std::vector<std::string> offered;
        std::vector<std::size_t> open;
        std::vector<std::string> stack;
        // An alert titled "Move" can be the folder sheet or a message. A first button named "OK"
        // tells the message apart, and then no folder is read.
        if (topAlert(harness) != nullptr && alertTitle() == "Move" && !topAlert(harness)->actions().empty() &&
            topAlert(harness)->actions().front()->title() != "OK") {
            const auto& actions = topAlert(harness)->actions();
            for (std::size_t index = 0; index < actions.size(); ++index) {
                const std::string& title = actions[index]->title();
                const auto depth = title.find_first_not_of('\t');
                // Cutting the stack to the depth drops the branch left behind. The titles "Top",
                // "\tA", "\t\tB", "\tC" give the stacks Top, Top/A, Top/A/B and Top/C, and thus
                // the folders "", "A", "A/B" and "C": the path is built from level one, so the
                // top's title stays out of it.
                stack.resize(depth);
                stack.push_back(title.substr(depth));
                std::string folder;
                for (std::size_t level = 1; level < stack.size(); ++level) folder = join(folder, stack[level]);
                offered.push_back(folder);
                bool allowed = isDirectory(folder) || folder.empty();
                for (const std::string& entry : chosen) {
                    const std::string path = join(place, entry);
                    if (folder == path || folder.starts_with(path + "/") || folder == place) allowed = false;
                }
                // Each entry of the sheet is checked, not just the one pressed later, so a folder
                // wrongly open or closed shows even when it is not drawn.
                EXPECT_EQ(actions[index]->isEnabled(), allowed)
                    << kindName(GetParam()) << ": the move sheet's entry '" << title << "'";
                if (allowed) open.push_back(index);
            }
        }
        if (open.empty()) {
            EXPECT_EQ(alertMessage(), "A destination folder is required.\n") << kindName(GetParam());
            settle("move with nowhere to go", Expect::REFUSED, answerError(), before);
            return "move nowhere";
        }
        // open holds positions in the sheet, and offered has one folder per button in the same
        // order, so one index serves both the press and the path.
        const std::size_t index = open[names.pick(0, static_cast<int>(open.size()) - 1)];
        const std::string destination = offered[index];
        EXPECT_TRUE(Drevik::Test::pressAlertAction(harness, index)) << "no button for the sheet's entry";
        harness.window().layoutWindowIfNeeded();
        bool blocked = false;
        for (const std::string& entry : chosen) {
            // Decided for each entry by itself: of two chosen, one may be stopped by a namesake in
            // the destination while the other still goes.
            if (model.contains(join(destination, entry))) {
                blocked = true;
            } else {
                moveInModel(join(place, entry), join(destination, entry));
            }
        }
        const bool shown = answerError();
        if (blocked) EXPECT_TRUE(shown) << kindName(GetParam()) << ": a move that could not go showed no alert";
        // DONE even when something was blocked, since REFUSED would set the model back and lose
        // the entry that did move. The alert for a blocked entry is checked just above instead.
        settle("move to '" + destination + "'", Expect::DONE, shown, before);
        return "move";
    }

    std::string remove(Names& names) {
        const auto entries = entriesIn(place, true, true);
        if (entries.empty()) return save(names);
        const Tree before = model;
        const std::vector<std::string> chosen = oneOrTwoOf(entries, names);
        selectInAltMode(chosen);
        tap(browser->btnFn5());
        EXPECT_EQ(alertTitle(), "Delete") << kindName(GetParam());
        // Two times in three the deletion is confirmed. After Cancel the model is left alone, so
        // settle() shows that nothing went.
        const bool confirm = names.pick(0, 2) != 0;
        press(confirm ? "OK" : "Cancel");
        if (confirm) {
            for (const std::string& entry : chosen) removeFromModel(join(place, entry));
        }
        settle("delete " + std::to_string(chosen.size()) + (confirm ? "" : ", cancelled"), Expect::DONE, answerError(),
               before);
        return "delete";
    }

    std::string send(Names& names) {
        const auto entries = entriesIn(place, true, true);
        if (entries.empty()) return save(names);
        const Tree before = model;
        const std::string entry = entries[names.pick(0, static_cast<int>(entries.size()) - 1)];
        const std::string path = join(place, entry);
        bool empty = isDirectory(path);
        // Stays true only for a directory with nothing at all below it. A document starts as
        // false, and a folder that holds just an empty subfolder counts as not empty.
        for (const auto& [other, content] : model) empty = empty && !other.starts_with(path + "/");
        // A reference to the service's own list, so its size after the tap is the new count; the
        // old one is copied beforehand. Casting a reference throws std::bad_cast if another kind
        // of service is in place.
        const auto& shared = dynamic_cast<RecordingShareService&>(ShareService::shared()).sharedFiles();
        const std::size_t sharedBefore = shared.size();
        selectInAltMode({entry});
        tap(browser->btnFn2());
        if (empty) {
            EXPECT_EQ(alertMessage(), "The directory is empty.\n") << kindName(GetParam());
            settle("send the empty folder " + entry, Expect::REFUSED, answerError(), before);
            return "send empty";
        }
        // One file more is expected whatever was sent, also for a folder with several documents.
        EXPECT_EQ(shared.size(), sharedBefore + 1)
            << kindName(GetParam()) << ": sending " << entry << " shared nothing";
        settle("send " + entry, Expect::DONE, answerError(), before);
        return "send";
    }

    std::string navigate(Names& names) {
        setAlt(false);
        const Tree before = model;
        const auto folders = entriesIn(place, true, false);
        // Below the root, going back is certain when there is no folder to enter and otherwise an
        // even chance. At the root without folders a new one is made, which gives later turns
        // somewhere to go.
        if (!place.empty() && (folders.empty() || names.pick(0, 1) == 0)) {
            tap(browser->btnGoBack());
            place = parentOf(place);
            settle("go back", Expect::DONE, false, before);
            return "go back";
        }
        if (folders.empty()) return newFolder(names);
        const std::string folder = folders[names.pick(0, static_cast<int>(folders.size()) - 1)];
        tapEntry(folder);
        place = join(place, folder);
        settle("enter " + folder, Expect::DONE, false, before);
        return "enter";
    }

    // Runs the seeded operations in one opening of the browser.
    void runOperations(unsigned seed) {
        Names names(seed);
        using Operation = std::string (DocumentOperations::*)(Names&);
        // The weights add up to 22, so a turn is a save 5 times in 22 and a send once. Operations
        // that find nothing to work on hand over to others, which shifts the real shares.
        const std::vector<std::pair<Operation, int>> weighted = {
            {&DocumentOperations::save, 5},         {&DocumentOperations::load, 2},
            {&DocumentOperations::rename, 3},       {&DocumentOperations::newFolder, 2},
            {&DocumentOperations::renameFolder, 1}, {&DocumentOperations::duplicate, 2},
            {&DocumentOperations::move, 2},         {&DocumentOperations::remove, 2},
            {&DocumentOperations::send, 1},         {&DocumentOperations::navigate, 2},
        };
        int total = 0;
        for (const auto& [operation, weight] : weighted) total += weight;
        // Stops at the first failure, since later operations would start from a state that is
        // already wrong.
        for (int i = 0; i < OPERATIONS && !HasFailure(); ++i) {
            int roll = names.pick(0, total - 1);
            for (const auto& [operation, weight] : weighted) {
                // Walks down the weights until the roll turns negative: a roll of 6 less save's 5
                // leaves 1, less load's 2 gives -1, so load runs.
                if ((roll -= weight) < 0) {
                    // Counted before the call, so the number in settle()'s trace is that of the
                    // operation under way.
                    ++operations;
                    // Tallied under the name returned, which tells what was really done: a load
                    // that handed over to save counts as one of the saves.
                    tally[(this->*operation)(names)] += 1;
                    break;
                }
            }
        }
    }

    std::shared_ptr<Drevik_SynthFrmwrk_MainVwCntrlr> synthScreen;
    // Set only for the kinds opened through the settings, and empty for the others.
    std::shared_ptr<UINavigationController> navigation;
    // The expected content of the kind's user folder, keyed by paths relative to it; settle()
    // replaces it with what the disk holds.
    Tree model;
    std::string place;  // the browser's folder, relative to the kind's User root
    // Runs on over both openings, so a number in a trace names one operation of the whole test.
    int operations = 0;
    std::map<std::string, int> tally;
};

TEST_P(DocumentOperations, RandomOperationsThroughTheBrowserLoseNothingAndShowEveryRefusal) {
    const fs::path dataRoot = home.dataRoot();
    const std::set<fs::path> outsideLeftOut = {dataRoot, Shared_Information::userDefaultsFilePath()};
    // Taken before the browser first opens. The data root and the user defaults file are left out,
    // as the operations may change these; the rest of the home must be the same at the end.
    const Tree outsideBefore = treeOf(home.path(), outsideLeftOut);

    for (const unsigned seed : {1u, 2u}) {
        openBrowser();
        // Starts from what the disk already holds, whether it was there from the beginning or left
        // by the first run.
        model = treeOf(userFolder());
        // The library keeps its place between openings.
        const std::string shownPlace = library().currentDirectory().substr(prefix().size());
        place = shownPlace == "." ? "" : shownPlace;
        // The model was read from the disk a moment ago, so this mainly checks that no alert is
        // open, that the documents there read as documents and that the place was understood.
        settle("open", Expect::DONE, false, model);
        // Kinds 0 to 3 get the seeds 7919 to 7922 in the first round and 15838 to 15841 in the
        // second, so no two runs share one.
        runOperations(seed * 7919u + static_cast<unsigned>(GetParam()));
        // Copied before closeBrowser() releases the browser. An empty path means there is no pack
        // folder to look for.
        const fs::path lastPack = browser->packFolder().string();
        closeBrowser();
        if (!lastPack.empty())
            EXPECT_FALSE(fs::exists(lastPack)) << kindName(GetParam()) << ": a pack outlived its browser";
        if (HasFailure()) break;
    }

    EXPECT_EQ(treeOf(home.path(), outsideLeftOut), outsideBefore)
        << kindName(GetParam()) << ": something outside the data root changed";
    std::cout << "[ documents ] " << kindName(GetParam()) << ": " << operations << " operations (";
    for (const auto& [name, count] : tally) std::cout << name << " " << count << ", ";
    std::cout << "), " << model.size() << " entries at the end\n";
}

// The names become part of the test names, where googletest takes only letters, digits and
// underscores, so the texts of kindName() with their spaces and hyphen would not do. They must
// also differ from each other.
INSTANTIATE_TEST_SUITE_P(Kinds, DocumentOperations,
                         ::testing::Values(Kind::SOUNDS, Kind::ARPEGGIATOR, Kind::MICRO_TUNING, Kind::MIDI_MAPPING),
                         [](const auto& info) {
                             switch (info.param) {
                                 case Kind::SOUNDS:
                                     return std::string("Sounds");
                                 case Kind::ARPEGGIATOR:
                                     return std::string("ArpeggiatorPatterns");
                                 case Kind::MICRO_TUNING:
                                     return std::string("MicroTunings");
                                 case Kind::MIDI_MAPPING:
                                     return std::string("MidiMappings");
                             }
                             return std::string("Unknown");
                         });

}  // namespace
}  // namespace Drevik
