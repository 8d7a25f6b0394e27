#ifndef DREVIK_TESTS_SCREENS_SCREENTEST_HPP
#define DREVIK_TESTS_SCREENS_SCREENTEST_HPP

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

#include "platform/audiounit/AUAudioUnit.hpp"
#include "platform/audiounit/HostRenderer.hpp"
#include "platform/ui/UIViewController.hpp"
#include "tests/support/ScopedEnvironment.hpp"
#include "tests/support/TemporaryHome.hpp"
#include "tests/ui_support/UIHarness.hpp"

namespace Drevik {

class Drevik_Core;
class Drevik_Plugin_AUViewController;
class Parameter;

namespace Cendrova {
class AudioEngine;
}

namespace Test {

// The instrument as a host loads it, for the tests of screens: the extension's view controller,
// the audio unit asked of it (which replays the settings and loads the start-up sound) and its
// core, in a fresh home (DREVIK_HOME, XDG_CONFIG_HOME) with the build's resources
// (DREVIK_RESOURCES), the product look installed and every screen class registered; a headless
// window of the plug-in's size; and a host that renders the audio unit in step with the main run
// loop, so the core's timer delivers to the screens as it does in a host.
//
//   TEST_F(ScreenTest, AKnobSetsItsParameter) {
//       const auto screen = show(MyScreen::create(core()));
//       harness.drag(...);                 // fingers, as in any harness test
//       play(TICK);                        // one tick of the core, with the audio of it
//       EXPECT_EQ(parameter(15101).normalizedValue(), ...);
//   }
//
// What a test shows is taken out of the window before the instrument goes, and the main queue is
// drained, so no screen outlives its core and no posted block runs on a freed instrument.
class ScreenTest : public ::testing::Test {
protected:
    static constexpr double SAMPLE_RATE = 44100.0;
    static constexpr AudioUnit::AUAudioFrameCount BLOCK_FRAMES = 256;
    // One period of the core's timer.
    static constexpr double TICK = 1.0 / 30.0;
    // The plug-in's window.
    static constexpr UIKit::CGSize WINDOW_SIZE{1024.0, 573.0};

    ScreenTest();
    ~ScreenTest() override;

    // ---- What the host loaded
    Drevik_Plugin_AUViewController& viewController() const { return *viewController_; }
    const std::shared_ptr<Drevik_Core>& core() const;
    Cendrova::AudioEngine& engine() const;
    AudioUnit::AUAudioUnit& unit() const { return *unit_; }
    // The engine's parameter of that id; the test stops when there is none.
    Parameter& parameter(int id) const;

    // ---- The host's hand
    // Sets the host parameter of that address through the unit's tree, as a host's automation does.
    void hostSetsParameter(AudioUnit::AUParameterAddress address, AudioUnit::AUValue value) const;
    // A MIDI message from the host, at the start of the next render call.
    void hostSendsMidi(std::initializer_list<std::uint8_t> bytes);
    // The host itself: its tempo, metre, transport and whether it gives a musical context at all.
    AudioUnit::HostRenderer& host() const { return *renderer_; }
    // Renders the unit for that long in calls of BLOCK_FRAMES (the last one shorter), moving the main
    // run loop on by each call's duration after it: the core's timer, its deliveries and every
    // delayed block run between the calls that surround their time. The window is laid out after
    // each step, as a display does.
    void play(double seconds);
    // Both channels of everything played since the start or the last clearOutput.
    const std::vector<float>& left() const { return left_; }
    const std::vector<float>& right() const { return right_; }
    void clearOutput();

    // ---- The window
    // Makes the controller the window's root, loading its view; answers it.
    template <class Controller>
    std::shared_ptr<Controller> show(std::shared_ptr<Controller> controller) {
        harness.setRootViewController(controller);
        return controller;
    }
    // Makes the extension's view controller the window's root, as a host shows its view, and runs
    // the main queue, on which it presents the core's main screen.
    void showInstrument();

    TemporaryHome home;
    ScopedEnvironment environment;
    UIHarness harness{WINDOW_SIZE};

private:
    std::shared_ptr<Drevik_Plugin_AUViewController> viewController_;
    std::shared_ptr<AudioUnit::AUAudioUnit> unit_;
    std::unique_ptr<AudioUnit::HostRenderer> renderer_;
    std::vector<float> left_, right_;
};

}  // namespace Test
}  // namespace Drevik

#endif
