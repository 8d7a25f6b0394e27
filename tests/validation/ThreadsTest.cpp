// The unit as a host uses it from several threads at once: the render thread renders with notes
// and automation, a host thread reads and writes parameters, saves and restores the state and
// picks factory presets, and the main thread turns the run loop (the forwarding of parameter
// changes to the host, the core's timer, program loads) and sets parameters too. The ThreadSanitizer
// build runs this and must stay clean.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <random>
#include <thread>

#include "platform/audiounit/AUParameterTree.hpp"
#include "platform/audiounit/HostRenderer.hpp"
#include "platform/foundation/NSRunLoop.hpp"
#include "tests/support/Sound.hpp"
#include "tests/validation/ValidationTest.hpp"

namespace Drevik::Validation {
namespace {

using namespace AudioUnit;

class Threads : public ValidationTest {};

TEST_F(Threads, RenderThreadAgainstHostAndMainThreadCalls) {
    constexpr int RENDER_CALLS = 160;
    const auto instrument = Instrument::load();
    AUAudioUnit& unit = instrument->unit();
    const auto& parameters = unit.parameterTree()->allParameters();
    const Foundation::PropertyList initialState = unit.fullState();
    HostRenderer host(instrument->sharedUnit());
    ASSERT_TRUE(host.prepare(48000.0, 512));
    host.setTempo(132.0);
    host.setPlaying(true);

    std::atomic<bool> rendering{true};
    std::atomic<bool> finite{true};
    std::atomic<int> rendered{0};
    std::thread renderThread([&] {
        for (int call = 0; call < RENDER_CALLS; ++call) {
            if (call % 4 == 0)
                host.scheduleMIDI(0, std::array<std::uint8_t, 3>{0x90, std::uint8_t(48 + call % 24), 100});
            if (call % 4 == 2)
                host.scheduleMIDI(7, std::array<std::uint8_t, 3>{0x80, std::uint8_t(48 + (call - 2) % 24), 0});
            if (call % 16 == 9) host.scheduleMIDI(3, std::array<std::uint8_t, 2>{0xC0, 1});
            host.scheduleParameter(100, parameters[std::size_t(call) % parameters.size()]->address(), 0.5f);
            if (host.render(256) != noErr) break;
            ++rendered;
            if (!Drevik::Test::allFinite(host.output().channel(0))) finite = false;
        }
        rendering = false;
    });
    std::thread hostThread([&] {
        std::mt19937 random(5);
        for (int round = 0; rendering && round < 400; ++round) {
            AUParameter& parameter = *parameters[random() % parameters.size()];
            parameter.setValue(
                std::uniform_real_distribution<float>(parameter.minValue(), parameter.maxValue())(random));
            (void)parameter.value();
            (void)parameter.stringFromValue(nullptr);
            if (round % 40 == 10) unit.setFullState(unit.fullState());
            if (round % 40 == 30) unit.setFullState(initialState);
            if (round % 50 == 20) {
                const auto presets = unit.factoryPresets();
                if (!presets.empty()) unit.setCurrentPreset(presets[std::size_t(round) % presets.size()]);
            }
            if (round % 25 == 5) (void)unit.parametersForOverviewWithCount(8);
        }
    });
    std::mt19937 random(11);
    while (rendering) {
        Foundation::NSRunLoop::mainRunLoop().advance(0.005);
        AUParameter& parameter = *parameters[random() % parameters.size()];
        parameter.setValue(parameter.maxValue());
        std::this_thread::yield();
    }
    renderThread.join();
    hostThread.join();
    Foundation::NSRunLoop::mainRunLoop().advance(0.1);
    EXPECT_EQ(rendered, RENDER_CALLS);
    EXPECT_TRUE(finite);
}

}  // namespace
}  // namespace Drevik::Validation
