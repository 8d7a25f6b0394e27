// The editor's traffic to the engine while a render thread of its own plays the unit, as a host's
// audio thread does: a knob turned by a finger, keys played, the arpeggiator and micro-tuning
// records handed over by their screens' road, sounds loaded from the browser by taps, and the
// core's timer delivering on the main run loop all the while. Run under ThreadSanitizer too.
#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <iostream>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>

#include "controls/Drevik_Control.hpp"
#include "controls/Drevik_Control_Container_View.hpp"
#include "controls/keyboard/Drevik_KeyboardScrollView.hpp"
#include "controls/keyboard/Drevik_KeyboardView.hpp"
#include "engine/MicroTuning.hpp"
#include "engine/Parameter.hpp"
#include "engine/ParameterManager.hpp"
#include "engine/PresetDocFileManager.hpp"
#include "platform/audiounit/HostRenderer.hpp"
#include "platform/foundation/NSRunLoop.hpp"
#include "platform/ui/UINavigationController.hpp"
#include "platform/ui/UISlider.hpp"
#include "plugin/Drevik_Core.hpp"
#include "screens/browser/Drevik_PrstDocFileBrwsVwCtrlr.hpp"
#include "screens/Drevik_SynthFrmwrk_EdtrFrmVw.hpp"
#include "screens/Drevik_SynthFrmwrk_MainVwCntrlr.hpp"
#include "screens/editors/MicroTuningEditorKeyVw.hpp"
#include "screens/editors/MicroTuningEditorVwCtrlr.hpp"
#include "screens/settings/Drevik_SettingsVwCtrlr.hpp"
#include "screens/settings/ParameterSettingPanels.hpp"
#include "synth/cendrova/AudioEngine.hpp"
#include "tests/screens/DocumentBrowserFixture.hpp"
#include "tests/ui_support/ScreenHarness.hpp"

namespace Drevik {
namespace {

using namespace UIKit;

constexpr int CUTOFF = 15110;
constexpr int A4 = 69;

// A render thread playing the unit through a host of its own until stopped, noting whether every
// sample it heard was finite.
class RenderThread {
public:
    explicit RenderThread(AudioUnit::AUAudioUnit& unit)
        : host_(std::shared_ptr<AudioUnit::AUAudioUnit>(&unit, [](AudioUnit::AUAudioUnit*) {})) {
        host_.setTempo(120.0);
        host_.setPlaying(true);
        if (!host_.prepare(44100.0, 256)) throw std::runtime_error("the unit did not prepare");
        thread_ = std::thread([this] {
            while (!stop_) {
                if (host_.render(256) != AudioUnit::noErr) {
                    failed_ = true;
                    break;
                }
                for (const float sample : host_.output().channel(0)) finite_ = finite_ && std::isfinite(sample);
                blocks_.fetch_add(1);
            }
        });
    }
    ~RenderThread() { stopped(); }

    // Joins the thread; answers the blocks it rendered.
    long stopped() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        return blocks_;
    }
    bool allFinite() const { return finite_ && !failed_; }

private:
    AudioUnit::HostRenderer host_;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> failed_{false};
    std::atomic<long> blocks_{0};
    bool finite_ = true;  // written by the thread only, read after it joined
};

class EditorTraffic : public Test::DocumentBrowserTest {
protected:
    EditorTraffic() {
        showInstrument();
        screen = std::dynamic_pointer_cast<Drevik_SynthFrmwrk_MainVwCntrlr>(core()->mainViewController());
        if (!screen) throw std::logic_error("the core has no synth main screen");
        play(TICK);
    }

    // A turn of the main run loop, as a display's frame passes.
    void frame() {
        Foundation::NSRunLoop::mainRunLoop().advance(TICK);
        harness.window().layoutWindowIfNeeded();
    }
    // The control of that tag, or else the first one bound to a parameter of the engine that a
    // finger at its centre reaches.
    Drevik_Control& boundControl(int tag) const {
        Drevik_Control* found = nullptr;
        Drevik_Control* bound = nullptr;
        harness.window().layoutWindowIfNeeded();
        traverseDescendantWithClass<Drevik_Control>(*screen->view(), [&](Drevik_Control& control) {
            if (control.tag() == tag && found == nullptr) found = &control;
            const bool reached = harness.window().hitTest(harness.centerOf(control), nullptr) == &control;
            if (bound == nullptr && reached &&
                engine().parameterManager().getParameter(static_cast<int>(control.tag())) != nullptr)
                bound = &control;
        });
        if (found == nullptr) found = bound;
        if (found != nullptr) std::cout << "[ traffic ] turning the control of tag " << found->tag() << "\n";
        if (found == nullptr) throw std::logic_error("the main screen has no control bound to a parameter");
        return *found;
    }
    CGPoint onKey(int note) const {
        UIView* key = screen->keyboardScrollVw()->keyboardView()->viewWithTag(note);
        if (key == nullptr) throw std::logic_error("no key for note " + std::to_string(note));
        return harness.centerOf(*key);
    }

    std::shared_ptr<Drevik_SynthFrmwrk_MainVwCntrlr> screen;
};

TEST_F(EditorTraffic, ControlsKeysRecordsAndDocumentsReachTheEngineWhileARenderThreadPlays) {
    writeSound(userRoot(), "Dark", 0.2f);
    writeSound(userRoot(), "Bright", 0.9f);
    Drevik_Control& cutoff = boundControl(CUTOFF);
    const CGPoint knob = harness.centerOf(cutoff);
    Parameter& turnedParameter = parameter(static_cast<int>(cutoff.tag()));
    std::set<float> valuesSeen{turnedParameter.normalizedValue()};
    int gestures = 0;

    RenderThread render(unit());

    // The sound browser: documents loaded by taps.
    tap(screen->edtrFrmVw()->btnSoundPresetName());
    auto* shown = dynamic_cast<Drevik_PrstDocFileBrwsVwCtrlr*>(Drevik::Test::topPresentedController(harness));
    ASSERT_NE(shown, nullptr);
    browser = std::dynamic_pointer_cast<Drevik_PrstDocFileBrwsVwCtrlr>(shown->shared_from_this());
    if (sounds().currentDirectory().empty()) enter("User");
    for (int load = 0; load < 8; ++load) {
        tapRow(load % 2 == 0 ? "Bright" : "Dark");
        frame();
        ++gestures;
    }
    tap(browser->btnClose());
    browser.reset();
    const float loaded = volume();

    // The main screen: the cutoff knob (or the first bound control) turned, a key played, the arpeggiator's record
    // handed over as its screen hands it, the core's deliveries between.
    for (int round = 0; round < 12; ++round) {
        // A knob follows a drag; a selector or switch, a tap at one end or the other.
        harness.drag(knob, {knob.x, knob.y + (round % 2 == 0 ? -60.0 : 40.0)});
        const CGRect area = cutoff.convertRectToView(cutoff.bounds(), nullptr);
        harness.tap({area.origin.x + area.size.width * (round % 2 == 0 ? 0.9 : 0.1), CGRectGetMidY(area)});
        harness.down(onKey(A4 + round % 5));
        frame();
        harness.up();
        ArpeggiatorData pattern = engine().arpeggiatorData();
        pattern.stepLength = 2 + static_cast<unsigned>(round);
        pattern.steps[round % 16].transpose = round % 13;
        engine().setArpeggiatorData(pattern);
        frame();
        valuesSeen.insert(turnedParameter.normalizedValue());
        gestures += 3;
    }

    // The micro-tuning editor: a pitch class detuned by its slider.
    tap(screen->edtrFrmVw()->btnConfig());
    auto navigation = std::dynamic_pointer_cast<UINavigationController>(screen->presentedViewController());
    ASSERT_TRUE(navigation);
    auto* settings = dynamic_cast<Drevik_SettingsVwCtrlr*>(navigation->viewControllers().front().get());
    ASSERT_NE(settings, nullptr);
    MicroTuning_SettingPanelView* panel = nullptr;
    for (const auto& added : settings->addedPanelViews()) {
        if (auto* found = dynamic_cast<MicroTuning_SettingPanelView*>(added.get())) panel = found;
    }
    ASSERT_NE(panel, nullptr);
    settings->pannelContainerView()->scrollRectToVisible(panel->frame(), false);
    harness.window().layoutWindowIfNeeded();
    panel->actionShowMicroTuningEditorVw(nullptr);
    auto* editor = dynamic_cast<MicroTuningEditorVwCtrlr*>(navigation->topViewController());
    ASSERT_NE(editor, nullptr);
    harness.window().layoutWindowIfNeeded();
    auto& rowA = dynamic_cast<MicroTuningEditorKeyVw&>(*editor->keyViewContainerVw()->subviews().at(9));
    UISlider& slider = *rowA.keyView()->slider();
    for (int step = 0; step < 8; ++step) {
        slider.setValue(static_cast<float>(step * 10 - 40));
        slider.sendActionsForControlEvents(UIControlEventValueChanged);
        frame();
        ++gestures;
    }
    navigation->popToRootViewControllerAnimated(false);
    screen->dismissViewControllerAnimated(false, nullptr);

    const long blocks = render.stopped();
    std::cout << "[ traffic ] " << gestures << " gestures against " << blocks << " render blocks\n";
    EXPECT_GT(blocks, 0);
    EXPECT_TRUE(render.allFinite());
    EXPECT_GT(valuesSeen.size(), 1u) << "the control never moved its parameter";
    EXPECT_FLOAT_EQ(loaded, 0.2f);  // "Dark" was loaded last
    EXPECT_FLOAT_EQ(engine().instrument().microTuning()->data(9).detune, 0.3f);
    EXPECT_EQ(engine().arpeggiatorData().stepLength, 13u);
}

}  // namespace
}  // namespace Drevik
