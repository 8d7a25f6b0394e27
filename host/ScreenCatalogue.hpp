#ifndef DREVIK_HOST_SCREENCATALOGUE_HPP
#define DREVIK_HOST_SCREENCATALOGUE_HPP

#include <string>
#include <vector>

#include "platform/ui/CGGeometry.hpp"

namespace Drevik::UIKit {
class UIWindow;
}

namespace Drevik::Host {

class ScriptStage;

// One thing a finger does on the way to a screen or back: a tap, a long press or a drag on the
// first shown view that the query (as drevik ui writes it: class=, tag=, title=, image=,
// action=) finds at that moment, typing into the first responder, or a tap on the window beside
// whatever is presented on top (what closes a popover).
struct ScreenStep {
    enum class Gesture { TAP, LONG_PRESS, DRAG, TYPE, TAP_BESIDE };
    Gesture gesture = Gesture::TAP;
    std::string query;    // TAP, LONG_PRESS, DRAG
    UIKit::CGPoint by{};  // DRAG: how far
    std::string text;     // TYPE
};

// A screen or sub-screen of the editor, reached from the main screen as a person reaches it.
struct CatalogueScreen {
    std::string name;  // the gallery's picture and what failures name
    std::vector<ScreenStep> opens;
    std::vector<ScreenStep> closes;  // back to the main screen as it was, documents included
    std::string shows;               // a query only this screen answers while it is open; none: ""
};

// Every screen, sub-screen and browser alert the editor opens, the main screen first.
const std::vector<CatalogueScreen>& screenCatalogue();

// Plays the steps on the stage; std::runtime_error naming the screen and the step's query when a
// step finds no view.
void playScreenSteps(const CatalogueScreen& screen, const std::vector<ScreenStep>& steps, ScriptStage& stage);
// Whether the screen's own view shows in the window now (always for a screen without one).
bool screenShows(const CatalogueScreen& screen, UIKit::UIWindow& window);

}  // namespace Drevik::Host

#endif
