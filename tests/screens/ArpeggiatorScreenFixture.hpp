#ifndef DREVIK_TESTS_SCREENS_ARPEGGIATORSCREENFIXTURE_HPP
#define DREVIK_TESTS_SCREENS_ARPEGGIATORSCREENFIXTURE_HPP

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "controls/Drevik_CmndButton.hpp"
#include "controls/Drevik_Control_Container_View.hpp"
#include "plugin/Drevik_Core.hpp"
#include "screens/Drevik_SynthFrmwrk_MainVwCntrlr.hpp"
#include "screens/editors/Drevik_ArpeggiatorVwCtrlr.hpp"
#include "synth/cendrova/AudioEngine.hpp"
#include "tests/screens/ScreenTest.hpp"
#include "tests/ui_support/ScreenHarness.hpp"

namespace Drevik::Test {

// The instrument as the host shows it, with the main screen that opens the arpeggiator screen
// from its header, and fingers for the arpeggiator screen's controls.
class ArpeggiatorScreenTest : public ScreenTest {
protected:
    using Screen = Drevik_ArpeggiatorVwCtrlr;
    // A knob turns its whole range over 250 points of a finger drawn up.
    static constexpr double KNOB_RANGE_POINTS = 250.0;
    static constexpr double TO_TOP = 200.0;

    ArpeggiatorScreenTest() {
        showInstrument();
        mainScreen = std::dynamic_pointer_cast<Drevik_SynthFrmwrk_MainVwCntrlr>(core()->mainViewController());
        // Until the core has delivered what loading the start-up sound told the screens.
        play(3 * TICK);
    }

    // The screen as the header's button opens it.
    Screen& open() {
        harness.tap(harness.centerOf(*mainScreen->edtrFrmVw()->btnArpeggiator()));
        auto* screen = dynamic_cast<Screen*>(topPresentedController(harness));
        if (screen == nullptr) throw std::logic_error("the arpeggiator screen did not open");
        return *screen;
    }
    ArpeggiatorData record() const { return engine().arpeggiatorData(); }

    // ---- Fingers on the screen's controls
    void tap(const UIKit::UIView& view) { harness.tap(harness.centerOf(view)); }
    // A tap steps a selector to its next lamp, wrapping.
    void tap(const UIKit::UIView& view, int times) {
        for (int i = 0; i < times; ++i) {
            tap(view);
            harness.advance(0.5);
        }
    }
    void tapStep(Drevik_ArpKeyCntnrView& row, int step) { tap(key(row, step)); }
    // A finger drawn up (down for negative points) from the knob's centre.
    void turn(const UIKit::UIView& knob, double points) {
        const UIKit::CGPoint centre = harness.centerOf(knob);
        harness.drag(centre, {centre.x, centre.y - points}, 0.25, 20);
        harness.advance(0.5);
    }
    // A program slider drawn up from near its foot; TO_TOP reaches its top from anywhere.
    void raise(const Drevik_ArpPgmSlider& slider, double points) {
        const UIKit::CGPoint centre = harness.centerOf(slider);
        harness.drag({centre.x, centre.y + 60}, {centre.x, centre.y + 60 - points}, 0.25, 20);
        harness.advance(0.5);
    }
    static Drevik_ArpKeyVw& key(Drevik_ArpKeyCntnrView& row, int step) {
        auto* found = dynamic_cast<Drevik_ArpKeyVw*>(findKeyViewWithTag(row, step));
        if (found == nullptr) throw std::invalid_argument("no key for step " + std::to_string(step));
        return *found;
    }
    static Drevik_ArpPgmSlider& slider(Drevik_ArpPgmCntnrVw& row, int step) {
        for (const auto& child : row.subviews()) {
            auto* found = dynamic_cast<Drevik_ArpPgmSlider*>(child.get());
            if (found != nullptr && found->tag() == step) return *found;
        }
        throw std::invalid_argument("no slider for step " + std::to_string(step));
    }
    // The screen's command button that sends the action.
    static Drevik_CmndButton& button(Screen& screen, const std::string& action) {
        Drevik_CmndButton* found = nullptr;
        traverseDescendantWithClass<Drevik_CmndButton>(*screen.view(), [&](Drevik_CmndButton& candidate) {
            for (const std::string& sent : candidate.actionsForTarget(&screen, UIKit::UIControlEventTouchUpInside)) {
                if (sent == action) found = &candidate;
            }
        });
        if (found == nullptr) throw std::invalid_argument("no button for " + action);
        return *found;
    }
    static std::vector<Drevik_ArpKeyCntnrView*> keyRows(const Screen& screen) {
        return {screen.stepActive(), screen.stepOctaveup(), screen.stepAccent(), screen.stepStaccato(),
                screen.stepPortamento()};
    }
    // The steps lit in a row.
    static std::vector<int> litSteps(Drevik_ArpKeyCntnrView& row) {
        std::vector<int> lit;
        for (int step = 0; step < 16; ++step) {
            if (row.isLighted(step)) lit.push_back(step);
        }
        return lit;
    }

    std::shared_ptr<Drevik_SynthFrmwrk_MainVwCntrlr> mainScreen;
};

}  // namespace Drevik::Test

#endif
