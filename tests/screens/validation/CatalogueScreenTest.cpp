/*
 * Puts the instrument on show and serves as the stage on which the catalogue's scripted steps are
 * played. The constructor shows the instrument and plays one TICK; after that the script moves
 * time on through pass(), which either renders or advances the run loop alone. Free functions look
 * up a screen by name and turn the names into test names.
 */
#include "tests/screens/validation/CatalogueScreenTest.hpp"

#include <algorithm>
#include <stdexcept>

#include "platform/foundation/NSRunLoop.hpp"
#include "plugin/Drevik_Core.hpp"
#include "tests/ui_support/ScreenHarness.hpp"

namespace Drevik::Test {

CatalogueScreenTest::CatalogueScreenTest() {
    showInstrument();
    play(TICK);
}

void CatalogueScreenTest::pass(double seconds) {
    // A wait of zero takes the run loop's path even while rendering, so the window is still laid
    // out.
    if (rendering && seconds > 0.0) {
        play(seconds);
        return;
    }
    Foundation::NSRunLoop::mainRunLoop().advance(seconds);
    harness.window().layoutWindowIfNeeded();
}

void CatalogueScreenTest::writeShot(const std::filesystem::path&) {
    throw std::logic_error("the catalogue's checks take their pictures themselves");
}

void CatalogueScreenTest::writeViews(const std::filesystem::path&) {
    throw std::logic_error("the catalogue's checks list no views");
}

std::shared_ptr<UIKit::UIViewController> CatalogueScreenTest::presentedOnTop() const {
    const std::vector<PresentedController> shown = presentedControllers(harness);
    // The first is the host's root, the extension's view controller, and the next its main screen.
    if (shown.size() <= 2) return nullptr;
    // Reached only with three or more controllers, so the last is neither of the first two.
    return shown.back().controller->sharedAs<UIKit::UIViewController>();
}

CoreEventDelivery::ObserverCounts CatalogueScreenTest::registeredObservers() const {
    return core()->registeredObservers();
}

const Host::CatalogueScreen& catalogueScreen(const std::string& name) {
    const auto& screens = Host::screenCatalogue();
    const auto found =
        std::find_if(screens.begin(), screens.end(), [&](const auto& screen) { return screen.name == name; });
    if (found == screens.end()) throw std::invalid_argument("the catalogue has no screen " + name);
    return *found;
}

std::vector<std::string> catalogueScreenNames() {
    std::vector<std::string> names;
    for (const Host::CatalogueScreen& screen : Host::screenCatalogue()) names.push_back(screen.name);
    return names;
}

std::string testNameOfScreen(const ::testing::TestParamInfo<std::string>& info) {
    std::string name = info.param;
    // googletest takes only letters, digits and underscores here: "a-b" becomes "a_b".
    std::replace(name.begin(), name.end(), '-', '_');
    return name;
}

}  // namespace Drevik::Test
