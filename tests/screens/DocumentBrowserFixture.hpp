#ifndef DREVIK_TESTS_SCREENS_DOCUMENTBROWSERFIXTURE_HPP
#define DREVIK_TESTS_SCREENS_DOCUMENTBROWSERFIXTURE_HPP

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "plugin/ObserverProtocols.hpp"
#include "screens/browser/Drevik_PrstDocFileBrwsVwCtrlr.hpp"
#include "screens/Drevik_MainViewController.hpp"
#include "tests/screens/ScreenTest.hpp"

namespace Drevik {

class PresetDocFileManager;

namespace Test {

// The document browser as a user meets it: the instrument loaded as a host loads it over a fresh
// home, its main screen on show with a header button to open the browser from, and the engine's
// notifications recorded. Helpers touch the browser's buttons and rows, answer its alerts and type
// names into them, as fingers and keys do.
class DocumentBrowserTest : public ScreenTest, public Drevik_AudioEngine_Observer {
protected:
    // A sound parameter (the common volume, 0..1) by which documents are told apart.
    static constexpr int VOLUME = 2200;

    DocumentBrowserTest();
    ~DocumentBrowserTest() override;

    // ---- The sound library and its folders
    PresetDocFileManager& sounds() const;
    std::filesystem::path userRoot() const;
    std::filesystem::path programRoot() const;
    // Writes a sound document of the volume into the folder, as the engine writes it.
    std::filesystem::path writeSound(const std::filesystem::path& folder, const std::string& stem, float volume);
    float volume() const;
    void setVolume(float volume);

    // ---- The browser, opened from the main screen's header button
    Drevik_PrstDocFileBrwsVwCtrlr& openSoundBrowser();
    // Goes into the root (at the virtual home) or folder of that row title.
    void enter(const std::string& title);
    // The titles of the table's rows, as their cells show them.
    std::vector<std::string> rowTitles();
    // The row whose cell shows the title; the test stops when there is none.
    UIKit::NSIndexPath rowTitled(const std::string& title);
    void tapRow(const std::string& title);
    // Taps the button (which must be shown and enabled to act).
    void tap(UIKit::UIView* button);
    // Alt mode on or off, by its button.
    void setAlt(bool alt);

    // ---- Alerts
    std::string alertTitle() const;
    std::string alertMessage() const;
    // The alert's text field's text replaced by the name, as typed.
    void typeName(const std::string& name);
    // Presses the alert's button; the test stops when there is none.
    void press(const std::string& button);
    bool alertShown() const;

    // ---- Engine notifications delivered since the last clear: (id, value)
    void receiveAudioEngineNotificationWithID(int notificationID, int param) override;
    std::vector<std::pair<int, int>> notifications;

    std::shared_ptr<Drevik_MainViewController> mainScreen;
    std::shared_ptr<UIKit::UIView> headerButton;
    std::shared_ptr<Drevik_PrstDocFileBrwsVwCtrlr> browser;
};

}  // namespace Test
}  // namespace Drevik

#endif
