/*
 * Builds a plug-in instance through its extension class and drives it from test code. The
 * constructor makes the view controller, then its audio unit, then a renderer for that unit, and
 * the destructor releases them in reverse once the window is empty. Time passes in play(), which
 * renders a block, stores both channels, moves the main run loop on and lays out the window, so
 * audio and screens share one clock.
 */
#include "tests/screens/ScreenTest.hpp"

#include <algorithm>
#include <span>
#include <stdexcept>
#include <string>

#include "engine/Parameter.hpp"
#include "engine/ParameterManager.hpp"
#include "painter/Painter.hpp"
#include "platform/audiounit/AUParameterTree.hpp"
#include "platform/foundation/NSRunLoop.hpp"
#include "plugin/AudioUnitViewController.hpp"
#include "plugin/Core.hpp"
#include "plugin/Drevik_iOS_AudioUnit.hpp"
#include "screens/ScreensSetup.hpp"
#include "synth/cendrova/AudioEngine.hpp"

namespace Drevik::Test {

namespace {

// Moves the loop's clock on by nothing, so work that is already due gets its turn and later timers
// stay pending.
void runDue() { Foundation::NSRunLoop::mainRunLoop().advance(0.0); }

}  // namespace

ScreenTest::ScreenTest() {
    environment.set("DREVIK_RESOURCES", DREVIK_BUILD_RESOURCES_DIR);
    // Both installers act on cores made from now on, so they must run before the view controller
    // and its audio unit are created.
    Painter::installOnEveryNewCore();
    installMainScreenOnEveryNewCore();

    viewController_ = instantiateExtensionPrincipalClass(kExtensionPrincipalClassName);
    // Setup failures are thrown because gtest's ASSERT macros return from the function, which a
    // constructor does not allow.
    if (!viewController_) throw std::runtime_error("the extension's principal class did not load");
    Foundation::NSError error;
    unit_ =
        viewController_->createAudioUnitWithComponentDescription(Drevik_iOS_AudioUnit::COMPONENT_DESCRIPTION, &error);
    if (!unit_) throw std::runtime_error("the extension gave no audio unit");
    renderer_ = std::make_unique<AudioUnit::HostRenderer>(unit_);
    renderer_->setTempo(120.0);
    if (!renderer_->prepare(SAMPLE_RATE, BLOCK_FRAMES, &error)) {
        throw std::runtime_error("the audio unit did not allocate its render resources");
    }
    runDue();
}

ScreenTest::~ScreenTest() {
    harness.window().cancelAllTouches();
    harness.window().setRootViewController(nullptr);
    while (!harness.window().subviews().empty()) harness.window().subviews().back()->removeFromSuperview();
    // Runs blocks already posted while the instrument still exists; the second call below takes
    // those posted during its release.
    runDue();
    renderer_.reset();
    unit_.reset();
    viewController_.reset();
    runDue();
}

const std::shared_ptr<Drevik_Core>& ScreenTest::core() const { return viewController_->core(); }

// The cast is not checked at run time, so it holds only as long as the core really is a Core.
Cendrova::AudioEngine& ScreenTest::engine() const { return static_cast<Core&>(*core()).productEngine(); }

Parameter& ScreenTest::parameter(int id) const {
    Parameter* found = engine().parameterManager().getParameter(id);
    if (found == nullptr) throw std::invalid_argument("the engine has no parameter " + std::to_string(id));
    return *found;
}

void ScreenTest::hostSetsParameter(AudioUnit::AUParameterAddress address, AudioUnit::AUValue value) const {
    const std::shared_ptr<AudioUnit::AUParameter> hostParameter = unit_->parameterTree()->parameterWithAddress(address);
    if (!hostParameter) throw std::invalid_argument("the host has no parameter " + std::to_string(address));
    hostParameter->setValue(value);
}

void ScreenTest::hostSendsMidi(std::initializer_list<std::uint8_t> bytes) {
    renderer_->scheduleMIDI(0, std::span<const std::uint8_t>(bytes.begin(), bytes.size()));
}

void ScreenTest::play(double seconds) {
    // Adding 0.5 rounds to the nearest frame instead of cutting off. One TICK is 44100 / 30 = 1470
    // frames, rendered as five calls of 256 and a last one of 190.
    auto frames = static_cast<long>(seconds * SAMPLE_RATE + 0.5);
    while (frames > 0) {
        const auto call = static_cast<AudioUnit::AUAudioFrameCount>(std::min<long>(frames, BLOCK_FRAMES));
        // A failed render ends play() with a fatal failure, but the calling test carries on unless
        // it checks for one.
        ASSERT_EQ(renderer_->render(call), AudioUnit::noErr);
        const AudioUnit::HostBufferList& output = renderer_->output();
        const std::span<const float> leftChannel = output.channel(0);
        const std::span<const float> rightChannel = output.channel(1);
        left_.insert(left_.end(), leftChannel.begin(), leftChannel.end());
        right_.insert(right_.end(), rightChannel.begin(), rightChannel.end());
        // A full block moves the loop on by 256 / 44100 s, about 5.8 ms.
        Foundation::NSRunLoop::mainRunLoop().advance(call / SAMPLE_RATE);
        // As a display does between turns of the loop.
        harness.window().layoutWindowIfNeeded();
        frames -= call;
    }
}

void ScreenTest::clearOutput() {
    left_.clear();
    right_.clear();
}

void ScreenTest::showInstrument() {
    harness.setRootViewController(viewController_);
    runDue();
    harness.window().layoutWindowIfNeeded();
}

}  // namespace Drevik::Test
