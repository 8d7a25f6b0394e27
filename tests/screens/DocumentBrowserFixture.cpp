/*
 * Puts the main screen on show over a loaded engine and drives the document browser by simulated
 * touches and keys. Actions find their target in what is on screen, act through the harness and
 * then lay the window out, so the next step sees settled rows and buttons. openSoundBrowser() must
 * come before any helper that uses the browser. Missing rows, buttons or alerts throw, which ends
 * the test at that step, while the alert getters return a placeholder text instead.
 */
#include "tests/screens/DocumentBrowserFixture.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

#include "controls/Drevik_CmndButton.hpp"
#include "engine/Parameter.hpp"
#include "engine/PresetDocFileManager.hpp"
#include "painter/Drevik_Painter.hpp"
#include "platform/ui/UIAlertController.hpp"
#include "platform/ui/UILabel.hpp"
#include "platform/ui/UITextField.hpp"
#include "plugin/Drevik_Core.hpp"
#include "plugin/Shared_Information.hpp"
#include "synth/cendrova/AudioEngine.hpp"
#include "tests/ui_support/ScreenHarness.hpp"

namespace Drevik::Test {

using namespace UIKit;
namespace fs = std::filesystem;

DocumentBrowserTest::DocumentBrowserTest() {
    mainScreen = show(std::make_shared<Drevik_MainViewController>(core()));
    headerButton = std::make_shared<UIView>(CGRectMake(600, 0, 44, 44));
    mainScreen->view()->addSubview(headerButton);
    core()->addAudioEngineObserver(this);
    // One tick is played before the clearing below, so notifications recorded during set-up are
    // not counted as the test's own.
    play(TICK);
    notifications.clear();
}

// The core was handed a plain pointer to this object, so it must be withdrawn while the object is
// still whole.
DocumentBrowserTest::~DocumentBrowserTest() { core()->removeAudioEngineObserver(this); }

// The cast yields null both when the engine has no manager and when it has one of another kind;
// either way the test stops with a message.
PresetDocFileManager& DocumentBrowserTest::sounds() const {
    auto* library = dynamic_cast<PresetDocFileManager*>(engine().soundPresetFileManager());
    if (library == nullptr) throw std::logic_error("the engine has no sound library");
    return *library;
}

fs::path DocumentBrowserTest::userRoot() const { return Shared_Information::soundUserDataDirectoryPath(); }

fs::path DocumentBrowserTest::programRoot() const { return Shared_Information::soundProgramDataDirectoryPath(); }

// Borrows the engine to make the document: the volume is set, the whole sound serialized, and the
// old volume put back. Documents written in a row thus differ only in volume unless the test
// changes something else. The parameter hides the method of the same name, hence this->volume().
fs::path DocumentBrowserTest::writeSound(const fs::path& folder, const std::string& stem, float volume) {
    const float before = this->volume();
    setVolume(volume);
    const std::string text = engine().serialize(sounds().serializeWhat(), SerializeWhere::FILE);
    setVolume(before);
    fs::create_directories(folder);
    const fs::path file = folder / (stem + ".cendrova_snd");
    std::ofstream(file, std::ios::binary) << text;
    return file;
}

float DocumentBrowserTest::volume() const { return parameter(VOLUME).normalizedValue(); }

void DocumentBrowserTest::setVolume(float volume) {
    parameter(VOLUME).setNormalizedValue(volume, ParameterObserver::TOKEN_HOST, AutomationEventType::NO_GESTURE);
}

Drevik_PrstDocFileBrwsVwCtrlr& DocumentBrowserTest::openSoundBrowser() {
    browser = mainScreen->showSoundPresetFileBrowserInView(headerButton.get(), {},
                                                           Drevik_Painter::sharedInstance().popoverBackgroundColor());
    if (!browser) throw std::logic_error("no browser opened");
    harness.window().layoutWindowIfNeeded();
    return *browser;
}

void DocumentBrowserTest::enter(const std::string& title) { tapRow(title); }

// Each row is scrolled into view and laid out first, because a table has cells only for rows on
// show. The table is left scrolled to its end. A row without a cell still gets an entry, so an
// index in the result is also the row number, as rowTitled needs.
std::vector<std::string> DocumentBrowserTest::rowTitles() {
    harness.window().layoutWindowIfNeeded();
    std::vector<std::string> titles;
    UITableView& table = *browser->tableView();
    for (NSInteger row = 0; row < table.numberOfRowsInSection(0); ++row) {
        const NSIndexPath path = NSIndexPath::indexPathForRow(row, 0);
        table.scrollToRowAtIndexPath(path, UITableViewScrollPosition::None, false);
        harness.window().layoutWindowIfNeeded();
        const UITableViewCell* cell = table.cellForRowAtIndexPath(path);
        titles.push_back(cell != nullptr ? cell->textLabel()->text() : "<no cell>");
    }
    return titles;
}

NSIndexPath DocumentBrowserTest::rowTitled(const std::string& title) {
    const std::vector<std::string> titles = rowTitles();
    for (std::size_t row = 0; row < titles.size(); ++row) {
        // When two rows show the same title, the upper one is taken.
        if (titles[row] == title) return NSIndexPath::indexPathForRow(static_cast<NSInteger>(row), 0);
    }
    throw std::logic_error("no row shows " + title);
}

void DocumentBrowserTest::tapRow(const std::string& title) {
    // The qualified name reaches the free function, which this method's own name would otherwise
    // hide.
    if (!Drevik::Test::tapRow(harness, *browser->tableView(), rowTitled(title)))
        throw std::logic_error("no row " + title);
    harness.window().layoutWindowIfNeeded();
}

void DocumentBrowserTest::tap(UIView* button) {
    if (button == nullptr) throw std::logic_error("no such button");
    // The touch lands on a point, so the button's frame has to be up to date before its centre is
    // taken.
    harness.window().layoutWindowIfNeeded();
    harness.tap(harness.centerOf(*button));
    harness.window().layoutWindowIfNeeded();
}

void DocumentBrowserTest::setAlt(bool alt) {
    // The button toggles, so it is tapped only when the mode differs; asking twice for the same
    // mode is harmless.
    if (browser->isAlt() != alt) tap(browser->btnAlt());
}

std::string DocumentBrowserTest::alertTitle() const {
    const UIAlertController* alert = topAlert(harness);
    return alert != nullptr ? alert->title() : "<no alert>";
}

std::string DocumentBrowserTest::alertMessage() const {
    const UIAlertController* alert = topAlert(harness);
    return alert != nullptr ? alert->message() : "<no alert>";
}

bool DocumentBrowserTest::alertShown() const { return topAlert(harness) != nullptr; }

void DocumentBrowserTest::typeName(const std::string& name) {
    UIAlertController* alert = topAlert(harness);
    if (alert == nullptr || alert->textFields().empty()) throw std::logic_error("no alert with a text field");
    // One backspace for each byte of the present text: "Init Sound" takes ten. They are typed
    // ahead of the name in a single run.
    const std::string erase(alert->textFields().front()->text().size(), '\b');
    if (!typeIntoAlertTextField(harness, 0, erase + name)) throw std::logic_error("the alert's field took no typing");
}

void DocumentBrowserTest::press(const std::string& button) {
    if (!pressAlertButton(harness, button)) throw std::logic_error("no alert button " + button);
    harness.window().layoutWindowIfNeeded();
}

void DocumentBrowserTest::receiveAudioEngineNotificationWithID(int notificationID, int param) {
    notifications.emplace_back(notificationID, param);
}

}  // namespace Drevik::Test
