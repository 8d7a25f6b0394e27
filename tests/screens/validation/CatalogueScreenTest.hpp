#ifndef DREVIK_TESTS_SCREENS_VALIDATION_CATALOGUESCREENTEST_HPP
#define DREVIK_TESTS_SCREENS_VALIDATION_CATALOGUESCREENTEST_HPP

#include <memory>
#include <string>

#include "host/ScreenCatalogue.hpp"
#include "host/ScriptPlayer.hpp"
#include "plugin/CoreEventDelivery.hpp"
#include "tests/screens/ScreenTest.hpp"

namespace Drevik::Test {

// The instrument as a host shows it, with its main screen on show, as a stage on which the screen
// catalogue's fingers play: time passes with the engine rendering in step (or, for the loops that
// only open and close, with the run loop alone).
class CatalogueScreenTest : public ScreenTest, public Host::ScriptStage {
protected:
    CatalogueScreenTest();

    // ---- The stage
    UIKit::UIWindow& window() override { return harness.window(); }
    void pass(double seconds) override;
    void sendMidi(std::span<const std::uint8_t> message) override { host().scheduleMIDI(0, message); }
    void writeShot(const std::filesystem::path& file) override;
    void writeViews(const std::filesystem::path& file) override;

    // Opens the screen from the main screen and closes it again, as the catalogue's fingers do.
    void open(const Host::CatalogueScreen& screen) { Host::playScreenSteps(screen, screen.opens, *this); }
    void close(const Host::CatalogueScreen& screen) { Host::playScreenSteps(screen, screen.closes, *this); }
    // The controller on top of what the window presents; none over the main screen alone.
    std::shared_ptr<UIKit::UIViewController> presentedOnTop() const;
    CoreEventDelivery::ObserverCounts registeredObservers() const;

    // False: time passes on the run loop alone, nothing is rendered.
    bool rendering = true;
};

// The catalogue's screen of that name; the test stops when there is none.
const Host::CatalogueScreen& catalogueScreen(const std::string& name);
// For INSTANTIATE_TEST_SUITE_P: every screen's name, and a test name made of it.
std::vector<std::string> catalogueScreenNames();
std::string testNameOfScreen(const ::testing::TestParamInfo<std::string>& info);

}  // namespace Drevik::Test

#endif
