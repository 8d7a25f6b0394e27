// What a host checks of the parameter tree before it trusts it: addresses and identifiers that
// name one parameter each, every visible engine parameter there and no hidden one, bounds and
// values that agree with the engine, text for every value, and values that travel both ways.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "engine/Parameter.hpp"
#include "platform/audiounit/AUParameterTree.hpp"
#include "tests/validation/ValidationTest.hpp"

namespace Drevik::Validation {
namespace {

using namespace AudioUnit;

// GoogleTest builds the fixture anew for each test, so every test here loads its own instrument
// and values set in one are not set on another's unit.
class ParameterIntegrity : public ValidationTest {
protected:
    const std::unique_ptr<Instrument> instrument = Instrument::load();
    // Members are initialised in declaration order, so this must stay below the instrument it
    // reads from.
    const std::vector<std::shared_ptr<AUParameter>>& tree = instrument->unit().parameterTree()->allParameters();
};

TEST_F(ParameterIntegrity, AddressesAndIdentifiersAreUnique) {
    // An empty tree would let the loop below pass without checking anything.
    ASSERT_FALSE(tree.empty());
    std::set<AUParameterAddress> addresses;
    std::set<std::string> identifiers;
    for (const auto& parameter : tree) {
        // A set's insert reports false when the key is already there, so the failure names the
        // second holder of a shared address.
        EXPECT_TRUE(addresses.insert(parameter->address()).second) << "address " << parameter->address() << " twice";
        EXPECT_TRUE(identifiers.insert(parameter->identifier()).second) << parameter->identifier() << " twice";
        EXPECT_FALSE(parameter->identifier().empty()) << parameter->address();
        EXPECT_FALSE(parameter->displayName().empty()) << parameter->identifier();
    }
}

TEST_F(ParameterIntegrity, EveryVisibleEngineParameterIsInTheTreeAndNoHiddenOne) {
    std::size_t visible = 0;
    for (const auto& [id, parameter] : instrument->engine().parameterManager().getParameterMap()) {
        // The engine's id doubles as the host's address, which is what lets the two sides be
        // matched without a table.
        const auto hostSide = instrument->unit().parameterTree()->parameterWithAddress(AUParameterAddress(id));
        if (parameter->hasOption(Parameter::Options::HIDDEN_FROM_HOST)) {
            EXPECT_EQ(hostSide, nullptr) << "hidden " << parameter->serializedName() << " is in the tree";
            continue;
        }
        ++visible;
        // This one has to be fatal, since the lines after it dereference the pointer.
        ASSERT_NE(hostSide, nullptr) << parameter->serializedName() << " (" << id << ") is missing";
        EXPECT_EQ(hostSide->identifier(), parameter->serializedName());
        EXPECT_EQ(hostSide->displayName(), parameter->displayName());
    }
    // The loop only proves that each visible parameter is found. The equal count covers the other
    // direction: with 50 visible parameters, a 51st tree entry would belong to none of them or be
    // a duplicate.
    EXPECT_EQ(tree.size(), visible);
}

TEST_F(ParameterIntegrity, BoundsDefaultsAndValuesAgree) {
    for (const auto& hostSide : tree) {
        SCOPED_TRACE(hostSide->identifier());
        const Parameter* parameter = instrument->engine().parameterManager().getParameter(int(hostSide->address()));
        ASSERT_NE(parameter, nullptr);
        EXPECT_GE(hostSide->minValue(), 0.0f);
        EXPECT_LE(hostSide->maxValue(), 1.0f);
        // The comparison is strict, so a parameter whose range is a single point fails.
        EXPECT_LT(hostSide->minValue(), hostSide->maxValue());
        // Bounds are compared exactly, without a tolerance: both sides must hold the very same
        // float, not merely a close one.
        EXPECT_EQ(hostSide->minValue(), parameter->normalizedMinValue());
        EXPECT_EQ(hostSide->maxValue(), parameter->normalizedMaxValue());
        EXPECT_GE(parameter->normalizedDefaultValue(), hostSide->minValue());
        EXPECT_LE(parameter->normalizedDefaultValue(), hostSide->maxValue());
        // The current value may differ from the default after loading, so it gets its own
        // comparison with the engine and its own range check.
        const AUValue value = hostSide->value();
        EXPECT_EQ(value, parameter->normalizedValue());
        EXPECT_GE(value, hostSide->minValue());
        EXPECT_LE(value, hostSide->maxValue());
    }
}

TEST_F(ParameterIntegrity, EveryValueHasText) {
    constexpr int STEPS = 16;
    for (const auto& parameter : tree) {
        SCOPED_TRACE(parameter->identifier());
        EXPECT_FALSE(parameter->stringFromValue(nullptr).empty()) << "no text for the current value";
        // The upper end is included, which makes 17 values from minimum to maximum. For a range of
        // 0 to 1, step 4 gives 0.25. The range is multiplied by the step before the division, so
        // no integer division takes place.
        for (int step = 0; step <= STEPS; ++step) {
            const AUValue value =
                parameter->minValue() + (parameter->maxValue() - parameter->minValue()) * step / STEPS;
            const std::string text = parameter->stringFromValue(&value);
            EXPECT_FALSE(text.empty()) << "value " << value;
            // These are case-sensitive substring searches, so a legitimate label containing such
            // letters, "info" for example, would fail as well.
            EXPECT_EQ(text.find("nan"), std::string::npos) << value << " reads " << text;
            EXPECT_EQ(text.find("inf"), std::string::npos) << value << " reads " << text;
        }
    }
}

// A host value reaches the engine, and the host reads back what the engine holds: at both ends,
// in between, and outside the bounds (held to them).
TEST_F(ParameterIntegrity, ValuesTravelBothWaysWithinTheBounds) {
    for (const auto& parameter : tree) {
        SCOPED_TRACE(parameter->identifier());
        const Parameter* engineSide = instrument->engine().parameterManager().getParameter(int(parameter->address()));
        ASSERT_NE(engineSide, nullptr);
        const float middle = (parameter->minValue() + parameter->maxValue()) / 2.0f;
        // With bounds inside 0 to 1, the last two values lie outside any parameter's range, one on
        // each side.
        for (const AUValue value : {parameter->maxValue(), parameter->minValue(), middle, 2.0f, -1.0f}) {
            parameter->setValue(value);
            const AUValue read = parameter->value();
            // The value read is compared with the engine's, not with the one set, so a parameter
            // that snaps to steps may move the middle value and still pass.
            EXPECT_EQ(read, engineSide->normalizedValue()) << "set " << value;
            EXPECT_GE(read, parameter->minValue()) << "set " << value;
            EXPECT_LE(read, parameter->maxValue()) << "set " << value;
            EXPECT_TRUE(std::isfinite(engineSide->concreteValue())) << "set " << value;
        }
        // The ends are held to more than the loop asks: each must come back exactly as set. The
        // loop finished on -1, so going to the maximum first is a real change of value.
        parameter->setValue(parameter->maxValue());
        EXPECT_EQ(parameter->value(), parameter->maxValue());
        parameter->setValue(parameter->minValue());
        EXPECT_EQ(parameter->value(), parameter->minValue());
    }
}

}  // namespace
}  // namespace Drevik::Validation
