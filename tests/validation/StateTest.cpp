// The host's saved state: every parameter the instrument keeps comes back as it was into a fresh
// instance, which then sounds the same; a state that is cut short, empty or garbage leaves the
// instance working, at sane values, and able to save again.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "engine/Parameter.hpp"
#include "platform/audiounit/AUParameterTree.hpp"
#include "plugin/Drevik_iOS_AudioUnit.hpp"
#include "tests/validation/HostSession.hpp"
#include "tests/validation/SoundChecks.hpp"
#include "tests/validation/ValidationTest.hpp"

namespace Drevik::Validation {
namespace {

using namespace AudioUnit;

// Whether the engine keeps the parameter in its state (a live control such as keyboard hold is
// never stored).
bool isStored(const Instrument& instrument, AUParameterAddress address) {
    const Parameter* parameter = instrument.engine().parameterManager().getParameter(int(address));
    return parameter && !parameter->hasOption(Parameter::Options::NO_SERIALIZE) &&
           !parameter->hasOption(Parameter::Options::NO_DESERIALIZE);
}

// The state carries values with six decimals.
constexpr float TEXT_PRECISION = 5e-7f;

// Random values for every parameter the state keeps, from the seed, on the state text's grid of
// six decimals when `onTextGrid` (so that they come back exactly). With `noiseFree`, what draws on
// the process's shared noise is left out (the noise level at 0, oscillator types without noise,
// no random LFO wave), so that two instances render the same samples.
void randomise(const Instrument& instrument, unsigned seed, bool noiseFree, bool onTextGrid = true) {
    std::mt19937 random(seed);
    for (const auto& parameter : instrument.unit().parameterTree()->allParameters()) {
        if (!isStored(instrument, parameter->address())) continue;
        float value = std::uniform_real_distribution<float>(parameter->minValue(), parameter->maxValue())(random);
        if (onTextGrid) value = std::round(value * 1e6f) / 1e6f;
        parameter->setValue(value);
    }
    if (!noiseFree) return;
    constexpr int QUIET_TYPES[] = {0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 24, 25};
    for (const char* type : {"OSC_1_TYPE", "OSC_2_TYPE"}) {
        const int chosen = QUIET_TYPES[random() % std::size(QUIET_TYPES)];
        setHostValue(instrument.unit(), type, hostValueOf(instrument, type, float(chosen)));
    }
    setHostValue(instrument.unit(), "NOISE_LEVEL", 0.0f);
    setHostValue(instrument.unit(), "NOISE_LEVEL_VEL", 0.5f);

    for (const char* wave : {"LFO_1_WAVE", "LFO_2_WAVE"}) setHostValue(instrument.unit(), wave, 0.5f);
}

Stereo play(const Instrument& instrument) {
    HostSession host(instrument.sharedUnit());
    for (const int note : {48, 60, 67}) host.noteOn(note, 110);
    host.renderSeconds(0.3);
    for (const int note : {48, 60, 67}) host.noteOff(note);
    host.renderSeconds(0.2);
    return host.output();
}

class State : public ValidationTest {};

TEST_F(State, RandomValuesComeBackIntoAFreshInstanceWhichSoundsTheSame) {
    for (unsigned seed = 1; seed <= 3; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const auto saved = Instrument::load();
        randomise(*saved, seed, true);
        const Foundation::PropertyList state = saved->unit().fullState();

        const auto restored = Instrument::load();
        restored->unit().setFullState(state);
        for (const auto& parameter : saved->unit().parameterTree()->allParameters()) {
            if (!isStored(*saved, parameter->address())) continue;
            EXPECT_EQ(hostParameter(restored->unit(), parameter->identifier()).value(), parameter->value())
                << parameter->identifier();
        }
        EXPECT_EQ(restored->unit().fullState()[Drevik_iOS_AudioUnit::kStateKey],
                  state[Drevik_iOS_AudioUnit::kStateKey]);

        const Stereo original = play(*saved);
        const Stereo again = play(*restored);
        EXPECT_EQ(again.left, original.left);
        EXPECT_EQ(again.right, original.right);
    }
}

// Any stored value comes back to the text's precision, the noise and the random waves too.
TEST_F(State, FullyRandomValuesComeBackToTheTextsPrecision) {
    const auto saved = Instrument::load();
    randomise(*saved, 99, false, false);
    const auto restored = Instrument::load();
    restored->unit().setFullState(saved->unit().fullState());
    for (const auto& parameter : saved->unit().parameterTree()->allParameters()) {
        if (!isStored(*saved, parameter->address())) continue;
        EXPECT_NEAR(hostParameter(restored->unit(), parameter->identifier()).value(), parameter->value(),
                    TEXT_PRECISION)
            << parameter->identifier();
    }
}

// After a bad state the instance still plays, its values are within their bounds, and what it
// saves then loads again.
void expectWorking(const Instrument& instrument, const std::string& what) {
    for (const auto& parameter : instrument.unit().parameterTree()->allParameters()) {
        const AUValue value = parameter->value();
        EXPECT_TRUE(value >= parameter->minValue() && value <= parameter->maxValue())
            << what << ": " << parameter->identifier() << " at " << value;
    }
    const Stereo output = play(instrument);
    expectSane(output, what);
    const Foundation::PropertyList state = instrument.unit().fullState();
    instrument.unit().setFullState(state);
    EXPECT_EQ(instrument.unit().fullState(), state) << what;
}

TEST_F(State, CutShortEmptyOrGarbageLeavesTheInstanceWorking) {
    const auto source = Instrument::load();
    randomise(*source, 7, false);
    const std::string text = source->unit().fullState()[Drevik_iOS_AudioUnit::kStateKey].get<std::string>();

    std::vector<std::pair<std::string, Foundation::PropertyList>> states{
        {"an empty dictionary", Foundation::PropertyList::object()},
        {"an empty text", {{Drevik_iOS_AudioUnit::kStateKey, ""}}},
        {"a number for the text", {{Drevik_iOS_AudioUnit::kStateKey, 42}}},
        {"garbage",
         {{Drevik_iOS_AudioUnit::kStateKey, std::string("\x01\xff[[Parameters]]\nOSC_1_TYPE\tnan\n\t\t\x7f", 33)}}},
        {"another component's state", {{"type", 1}, {"subtype", 2}, {"manufacturer", 3}, {"version", 0}}},
    };
    for (const std::size_t percent : {5u, 33u, 50u, 90u, 99u}) {
        states.push_back({"the text cut at " + std::to_string(percent) + "%",
                          {{Drevik_iOS_AudioUnit::kStateKey, text.substr(0, text.size() * percent / 100)}}});
    }
    for (const auto& [what, state] : states) {
        const auto instrument = Instrument::load();
        instrument->unit().setFullState(state);
        expectWorking(*instrument, what);
    }
}

}  // namespace
}  // namespace Drevik::Validation
