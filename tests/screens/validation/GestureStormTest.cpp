// Random fingers on every screen of the catalogue (downs, moves, ups and cancels of several
// fingers at once, long presses, double taps), with the engine rendering in step: nothing
// crashes, every parameter stays a number within its range and the output stays finite.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <random>

#include "engine/Parameter.hpp"
#include "engine/ParameterManager.hpp"
#include "synth/cendrova/AudioEngine.hpp"
#include "tests/screens/validation/CatalogueScreenTest.hpp"
#include "tests/support/Sound.hpp"

namespace Drevik {
namespace {

using Host::CatalogueScreen;

// Gestures per screen, and the fingers they use.
constexpr int GESTURES = 150;
constexpr int FINGERS = 3;
// Between two gestures, at most this long passes (rendered).
constexpr double LONGEST_PAUSE = 0.05;

class GestureStorm : public Drevik::Test::CatalogueScreenTest, public ::testing::WithParamInterface<std::string> {
protected:
    // The first parameter that is not a number or lies outside its range, described; empty when
    // every one is sound.
    std::string faultyParameter() const {
        for (const auto& [id, parameter] : engine().parameterManager().getParameterMap()) {
            const float value = parameter->normalizedValue();
            if (!std::isfinite(value) || value < parameter->normalizedMinValue() ||
                value > parameter->normalizedMaxValue()) {
                return "parameter " + std::to_string(id) + " is " + std::to_string(value);
            }
        }
        return {};
    }

    UIKit::CGPoint anywhere() {
        const UIKit::CGRect bounds = window().bounds();
        return {std::uniform_real_distribution<double>(0.0, bounds.size.width)(random),
                std::uniform_real_distribution<double>(0.0, bounds.size.height)(random)};
    }
    double pause() { return std::uniform_real_distribution<double>(0.0, LONGEST_PAUSE)(random); }

    // One gesture of a random kind; fingers that are down may stay down across gestures.
    void gesture() {
        const int finger = std::uniform_int_distribution<int>(0, FINGERS - 1)(random);
        switch (std::uniform_int_distribution<int>(0, 5)(random)) {
            case 0:  // a finger down, or moved when it is already down
                if (down[finger]) {
                    harness.move(anywhere(), finger);
                } else {
                    harness.down(anywhere(), finger);
                    down[finger] = true;
                }
                break;
            case 1:
                if (down[finger]) harness.move(anywhere(), finger);
                break;
            case 2:
                if (down[finger]) harness.up(finger);
                down[finger] = false;
                break;
            case 3:
                if (down[finger]) harness.cancel(finger);
                down[finger] = false;
                break;
            case 4:
                liftAll();
                harness.longPress(anywhere(), 0.6);
                break;
            case 5:
                liftAll();
                harness.tap(anywhere(), 2);
                break;
        }
        ++sent;
        play(pause());
    }
    void liftAll() {
        for (int finger = 0; finger < FINGERS; ++finger) {
            if (down[finger]) harness.up(finger);
            down[finger] = false;
        }
    }

    std::mt19937 random;
    std::array<bool, FINGERS> down{};
    int sent = 0;
};

TEST_P(GestureStorm, RandomFingersLeaveEveryParameterInRangeAndTheOutputFinite) {
    const CatalogueScreen& screen = Drevik::Test::catalogueScreen(GetParam());
    // A failure's seed again: DREVIK_STORM_SEED=N.
    const char* given = std::getenv("DREVIK_STORM_SEED");
    const unsigned seed =
        given != nullptr ? static_cast<unsigned>(std::strtoul(given, nullptr, 10)) : std::random_device{}();
    random.seed(seed);
    std::cout << screen.name << ": seed " << seed << '\n';
    open(screen);
    // A note held through the storm, so the engine has something to play with.
    hostSendsMidi({0x90, 60, 100});
    for (int step = 0; step < GESTURES; ++step) {
        gesture();
        const std::string fault = faultyParameter();
        ASSERT_TRUE(fault.empty()) << screen.name << ", seed " << seed << ", gesture " << step << ": " << fault;
    }
    liftAll();
    play(TICK);
    EXPECT_TRUE(Drevik::Test::allFinite(left()) && Drevik::Test::allFinite(right()))
        << screen.name << ", seed " << seed << ": the output is not finite";
    std::cout << screen.name << ": " << sent << " gestures\n";
}

INSTANTIATE_TEST_SUITE_P(EveryScreen, GestureStorm, ::testing::ValuesIn(Drevik::Test::catalogueScreenNames()),
                         Drevik::Test::testNameOfScreen);

}  // namespace
}  // namespace Drevik
