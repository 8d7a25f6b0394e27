/*
 * Gives the validation tests their resource setup and their access to parameters from both sides.
 * Host-side lookups search the unit's parameter tree by identifier, engine-side ones search the
 * parameter manager by serialized name, and the same string serves for both. A concrete engine
 * value is first normalized by its parameter's type, then set through the tree.
 */
#include "tests/validation/ValidationTest.hpp"

#include <cctype>
#include <stdexcept>

#include "engine/Parameter.hpp"
#include "platform/audiounit/AUParameterTree.hpp"
#include "platform/foundation/NSRunLoop.hpp"

namespace Drevik::Validation {

using namespace AudioUnit;

namespace {

void useBuildResources(Test::ScopedEnvironment& environment) {
    environment.set("DREVIK_RESOURCES", DREVIK_BUILD_RESOURCES_DIR);
}

// A linear search that gives null when no name matches, so the caller has to check.
const Parameter* engineParameter(const iAudioEngine& engine, const std::string& identifier) {
    for (const auto& [id, parameter] : engine.parameterManager().getParameterMap()) {
        if (parameter->serializedName() == identifier) return parameter;
    }
    return nullptr;
}

}  // namespace

ValidationTest::ValidationTest() { useBuildResources(environment); }

// Runs before the home and environment members are destroyed, so work still queued finds them in
// place; a derived fixture's own members are already gone.
ValidationTest::~ValidationTest() { Foundation::NSRunLoop::mainRunLoop().advance(0.0); }

const std::vector<HostParameterCase>& instrumentParameters() {
    // Built once, on the first call, which may come while tests are being registered and no
    // fixture exists, hence the home and environment of its own. The instrument is declared after
    // them and so is destroyed first.
    static const std::vector<HostParameterCase> cases = [] {
        const Test::TemporaryHome home;
        Test::ScopedEnvironment environment;
        useBuildResources(environment);
        const auto instrument = Instrument::load();
        std::vector<HostParameterCase> found;
        for (const auto& parameter : instrument->unit().parameterTree()->allParameters()) {
            // The host address doubles as the engine's parameter id; an address the engine does
            // not know counts as not continuous.
            const Parameter* engineSide =
                instrument->engine().parameterManager().getParameter(int(parameter->address()));
            const bool continuous = engineSide && (engineSide->type() == Parameter::Type::SFLOAT ||
                                                   engineSide->type() == Parameter::Type::UFLOAT);
            found.push_back({parameter->address(), parameter->identifier(), parameter->minValue(),
                             parameter->maxValue(), continuous});
        }
        return found;
    }();
    return cases;
}

// Replacing characters can make two identifiers equal, as A-B and A_B would be; the address at the
// end keeps the names distinct.
std::string caseName(const ::testing::TestParamInfo<HostParameterCase>& info) {
    std::string name;
    for (const char c : info.param.identifier) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return name + "_" + std::to_string(info.param.address);
}

AUParameter& hostParameter(const AUAudioUnit& unit, const std::string& identifier) {
    for (const auto& parameter : unit.parameterTree()->allParameters()) {
        if (parameter->identifier() == identifier) return *parameter;
    }
    throw std::invalid_argument("no host parameter " + identifier);
}

void setHostValue(const AUAudioUnit& unit, const std::string& identifier, AUValue value) {
    hostParameter(unit, identifier).setValue(value);
}

AUValue hostValueOf(const Instrument& instrument, const std::string& identifier, float concrete) {
    const Parameter* parameter = engineParameter(instrument.engine(), identifier);
    if (!parameter) throw std::invalid_argument("no engine parameter " + identifier);
    return Parameter::concreteToNormalizedValue(parameter->type(), concrete);
}

void useSteadyTone(const Instrument& instrument) {
    constexpr float FM_ONE_TO_ONE = 10.0f;  // with no modulation, a sine at the note
    setHostValue(instrument.unit(), "OSC_1_TYPE", hostValueOf(instrument, "OSC_1_TYPE", FM_ONE_TO_ONE));
    setHostValue(instrument.unit(), "OSC_1_P1", 0.0f);
}

}  // namespace Drevik::Validation
