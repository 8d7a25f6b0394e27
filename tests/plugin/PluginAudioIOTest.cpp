// The plug-in audio I/O: tempo questions, view configurations, and the lifetime of audio units
// and their audio I/Os across several requests.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

#include "platform/audiounit/HostRenderer.hpp"
#include "tests/plugin/AudioUnitRig.hpp"
#include "tests/support/Sound.hpp"

namespace Drevik {
namespace {

using namespace AudioUnit;
using Test::AudioUnitRig;
using Test::drainMainQueue;
using Test::HostTreeListener;
using Test::peak;
using Test::SINE_UNIT_DESCRIPTION;
using Test::SineTestEngine;
using ::testing::ElementsAre;

// A MIDI note-on for channel 1: status byte 0x90, note number 69, which is the A at 440 Hz in
// standard tuning, and velocity 100.
constexpr std::array<std::uint8_t, 3> A4_ON{0x90, 69, 100};

TEST(PluginAudioIO, IsAPluginThatAlwaysFollowsTheHost) {
    AudioUnitRig rig;
    EXPECT_TRUE(rig.audioIO->isPlugin());
    for (SyncMethod method : {SyncMethod::INTERNAL, SyncMethod::MIDI, SyncMethod::HOST}) {
        // The setter accepts each method without effect, so the answer stays HOST even after
        // INTERNAL or MIDI is asked for.
        rig.audioIO->setSyncMethod(method);
        EXPECT_EQ(rig.audioIO->syncMethod(), SyncMethod::HOST);
    }
    EXPECT_EQ(rig.engine.audioIO(), rig.audioIO.get());
}

TEST(PluginAudioIO, ATempoMayBeProposedWhileTheHostGivesNoMusicalContext) {
    AudioUnitRig rig;
    EXPECT_TRUE(rig.audioIO->canProposeBpm());  // nothing rendered yet
    HostRenderer host(rig.unit);
    ASSERT_TRUE(host.prepare(44100.0, 512));
    // The answer follows the latest render: true before the first one, false after a render with
    // musical context, and true again after one without it. Switching the context off has no
    // visible effect until the host renders again.
    ASSERT_EQ(host.render(64), noErr);
    EXPECT_FALSE(rig.audioIO->canProposeBpm());
    host.setProvidesMusicalContext(false);
    ASSERT_EQ(host.render(64), noErr);
    EXPECT_TRUE(rig.audioIO->canProposeBpm());

    rig.audioIO->proposeBpm(133.0);
    // Neither value is a usable tempo, and both must be dropped. If either were stored, the
    // comparison with 133 below would fail.
    rig.audioIO->proposeBpm(std::numeric_limits<double>::quiet_NaN());
    rig.audioIO->proposeBpm(std::numeric_limits<double>::infinity());
    EXPECT_EQ(rig.unit->bpmForInternalSync(), 133.0);
}

TEST(PluginAudioIO, WithoutAnAudioUnitNothingIsForwardedAndATempoMayBeProposed) {
    SineTestEngine engine;
    const auto audioIO = AudioIO_for_iOS_Plugin::create(&engine);
    EXPECT_EQ(audioIO->audioUnit(), nullptr);
    EXPECT_TRUE(audioIO->canProposeBpm());
    // The remaining steps carry no expectation of their own. They must run through without a unit
    // to forward to, and the drain gives any work they queued its chance to run.
    audioIO->proposeBpm(90.0);
    engine.level.setNormalizedValue(0.9f, ParameterObserver::TOKEN_MAIN_SCREEN, AutomationEventType::NO_GESTURE);
    drainMainQueue();
}

// Plays the view controller a unit consults about its views. It supports the configurations that
// are wider than high and answers with their positions in the offered list, not with the
// configurations.
struct RecordingViewController : AUViewConfigurationResponder {
    Foundation::NSIndexSet supportedViewConfigurations(
        const std::vector<AUAudioUnitViewConfiguration>& configurations) override {
        Foundation::NSIndexSet wide;
        for (std::size_t index = 0; index < configurations.size(); ++index) {
            if (configurations[index].width > configurations[index].height) wide.insert(index);
        }
        return wide;
    }
    void selectViewConfiguration(const AUAudioUnitViewConfiguration& configuration) override {
        selected.push_back(configuration.width);
    }
    std::vector<double> selected;
};

TEST(PluginAudioIO, ViewConfigurationsAreTheRequestingViewControllersWhileItLives) {
    SineTestEngine engine;
    const auto audioIO = AudioIO_for_iOS_Plugin::create(&engine);
    auto viewController = std::make_shared<RecordingViewController>();
    const auto unit = audioIO->createAudioUnit(SINE_UNIT_DESCRIPTION, nullptr, viewController);
    const std::vector<AUAudioUnitViewConfiguration> offered = {
        {1024, 573, false}, {600, 800, false}, {1920, 640, true}};

    // 1024 by 573 and 1920 by 640 are wider than high and 600 by 800 is not, so positions 0 and 2
    // are answered.
    EXPECT_THAT(unit->supportedViewConfigurations(offered), ElementsAre(0u, 2u));
    unit->selectViewConfiguration(offered[2]);
    EXPECT_THAT(viewController->selected, ElementsAre(1920.0));

    // The unit must not keep the view controller alive. Once it is gone, all three positions count
    // as supported, and the selection that follows has no receiver and must simply do nothing.
    viewController.reset();
    EXPECT_THAT(unit->supportedViewConfigurations(offered), ElementsAre(0u, 1u, 2u));
    unit->selectViewConfiguration(offered[0]);
}

// A host asks again: the view controller lets go of the first audio I/O and makes a second.
TEST(PluginAudioUnitLifetime, AnEarlierUnitKeepsWhatItUsesAndFallsSilentOnceReplaced) {
    SineTestEngine engine;
    auto firstIO = AudioIO_for_iOS_Plugin::create(&engine);
    // A weak pointer observes the audio I/O without prolonging its life, so expired() tells
    // exactly when the last real owner let go.
    const std::weak_ptr<AudioIO_for_iOS_Plugin> firstWatch = firstIO;
    auto firstUnit =
        std::dynamic_pointer_cast<Drevik_iOS_AudioUnit>(firstIO->createAudioUnit(SINE_UNIT_DESCRIPTION, nullptr, {}));
    // The host and the listener are held by unique_ptr so that the test can let go of them at a
    // chosen moment instead of at the end of the scope.
    auto firstHost = std::make_unique<HostRenderer>(firstUnit);
    ASSERT_TRUE(firstHost->prepare(44100.0, 512));
    firstHost->scheduleMIDI(0, A4_ON);
    ASSERT_EQ(firstHost->render(256), noErr);
    EXPECT_GT(peak(firstHost->output().channel(0)), 0.3f);
    auto firstListener = std::make_unique<HostTreeListener>(*firstUnit->parameterTree());
    engine.parameterManager().getParameter(1100)->setNormalizedValue(0.6f, ParameterObserver::TOKEN_MAIN_SCREEN,
                                                                     AutomationEventType::NO_GESTURE);

    // The second request, with the first unit's delivery still queued.
    firstIO.reset();
    EXPECT_FALSE(firstWatch.expired());  // the first unit holds it
    const auto secondIO = AudioIO_for_iOS_Plugin::create(&engine);
    const auto secondUnit = secondIO->createAudioUnit(SINE_UNIT_DESCRIPTION, nullptr, {});
    EXPECT_EQ(engine.audioIO(), secondIO.get());
    // The change to 0.6 was queued before the second unit existed. It must still reach the first
    // unit's listener, exactly once, although the engine now belongs to the second audio I/O.
    drainMainQueue();
    ASSERT_EQ(firstListener->values.size(), 1u);
    EXPECT_FLOAT_EQ(firstListener->values[0].second, 0.6f);

    // The first unit's host parameters still work on the parameters it was made with.
    firstUnit->parameterTree()->parameterWithAddress(1100)->setValue(0.2f);
    firstHost->scheduleMIDI(0, A4_ON);
    ASSERT_EQ(firstHost->render(256), noErr);
    // The note is accepted and the render succeeds, but the output is exact zero, because the
    // engine now answers to the second audio I/O.
    EXPECT_EQ(peak(firstHost->output().channel(0)), 0.0f);

    HostRenderer secondHost(secondUnit);
    ASSERT_TRUE(secondHost.prepare(44100.0, 512));
    secondHost.scheduleMIDI(0, A4_ON);
    ASSERT_EQ(secondHost.render(256), noErr);
    EXPECT_GT(peak(secondHost.output().channel(0)), 0.1f);

    // The host and the listener go before the unit they were made from. After that nothing holds
    // the first audio I/O, and its end must not clear the engine's pointer to the second one.
    firstHost.reset();
    firstListener.reset();
    firstUnit.reset();
    EXPECT_TRUE(firstWatch.expired());
    EXPECT_EQ(engine.audioIO(), secondIO.get());
}

TEST(PluginAudioUnitLifetime, AUnitAndItsAudioIOGoWhenTheLastHolderLetsGo) {
    SineTestEngine engine;
    std::weak_ptr<AudioIO_for_iOS_Plugin> audioIOWatch;
    std::weak_ptr<AUAudioUnit> unitWatch;
    // Declared outside the inner scope so that the copied render block outlives the local handles
    // on the unit and the audio I/O.
    AURenderBlock keptBlock;
    {
        auto audioIO = AudioIO_for_iOS_Plugin::create(&engine);
        audioIOWatch = audioIO;
        auto unit = audioIO->createAudioUnit(SINE_UNIT_DESCRIPTION, nullptr, {});
        unitWatch = unit;
        HostRenderer host(unit);
        ASSERT_TRUE(host.prepare(44100.0, 512));
        // A MIDI program change has two bytes: status 0xC0 for channel 1 and the program number.
        // The last expectation of the test finds program 1 loaded exactly once.
        host.scheduleMIDI(0, std::array<std::uint8_t, 2>{0xC0, 1});
        ASSERT_EQ(host.render(256), noErr);
        engine.level.setNormalizedValue(0.1f, ParameterObserver::TOKEN_MAIN_SCREEN, AutomationEventType::NO_GESTURE);
        keptBlock = unit->renderBlock();
    }
    // Queued work and a kept render block hold on; nothing holds itself.
    EXPECT_FALSE(unitWatch.expired());
    // Draining releases the queued work, and the unit goes with it. The audio I/O is then held by
    // the render block alone; clearing that frees it, and the engine's pointer becomes null.
    drainMainQueue();
    EXPECT_TRUE(unitWatch.expired());
    EXPECT_FALSE(audioIOWatch.expired());
    keptBlock = nullptr;
    EXPECT_TRUE(audioIOWatch.expired());
    EXPECT_EQ(engine.audioIO(), nullptr);
    EXPECT_THAT(engine.soundLibrary().loadedPrograms, ElementsAre(1));
}

}  // namespace
}  // namespace Drevik
