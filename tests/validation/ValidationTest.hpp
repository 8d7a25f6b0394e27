#ifndef DREVIK_TESTS_VALIDATION_VALIDATIONTEST_HPP
#define DREVIK_TESTS_VALIDATION_VALIDATIONTEST_HPP

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/audiounit/AUAudioUnit.hpp"
#include "tests/support/ScopedEnvironment.hpp"
#include "tests/support/TemporaryHome.hpp"
#include "tests/validation/Instrument.hpp"

namespace Drevik::Validation {

// Every check runs in a fresh home with the build's resources (samples, factory sounds), and
// leaves no main-queue work behind.
class ValidationTest : public ::testing::Test {
protected:
    ValidationTest();
    ~ValidationTest() override;

    Drevik::Test::TemporaryHome home;
    Drevik::Test::ScopedEnvironment environment;
};

// What a host learns of one parameter, and what the engine says of its values.
struct HostParameterCase {
    AudioUnit::AUParameterAddress address;
    std::string identifier;
    AudioUnit::AUValue minimum, maximum;
    bool continuous;  // a float parameter: a sweep through it asks for a smooth change
};

// The instrument's host parameters, in tree order, read from an instrument loaded for the
// purpose in a home of its own: the cases of the checks that run once per parameter.
const std::vector<HostParameterCase>& instrumentParameters();
std::string caseName(const ::testing::TestParamInfo<HostParameterCase>& info);

// The host parameter of that identifier; the test fails when there is none.
AudioUnit::AUParameter& hostParameter(const AudioUnit::AUAudioUnit& unit, const std::string& identifier);
// Sets it as a host does, through the tree.
void setHostValue(const AudioUnit::AUAudioUnit& unit, const std::string& identifier, AudioUnit::AUValue value);
// The host value that stands for the concrete value (a type number, a semitone count) of the
// engine parameter of that identifier.
AudioUnit::AUValue hostValueOf(const Instrument& instrument, const std::string& identifier, float concrete);

// A plain, steady tone for pitch and level measurements: oscillator 1 as a sine (the one-to-one
// FM type without modulation), the rest of the default sound (no second oscillator, no noise,
// filter open, no modulation, no delay).
void useSteadyTone(const Instrument& instrument);

}  // namespace Drevik::Validation

#endif
