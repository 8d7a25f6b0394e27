/*
 * Turns the audio unit's parameter tree into LV2 control ports and converts values between the two
 * ranges. describeControlPorts combines the tree's names and limits with the engine's type for the
 * same address, then uses the half-filled port itself to work out its default and value names.
 * Both conversions take the value's share of one range and apply it to the other, so they agree on
 * the line between them.
 */
#include "lv2/ControlPort.hpp"

#include <algorithm>
#include <cmath>

#include "engine/Parameter.hpp"
#include "platform/audiounit/AUParameterTree.hpp"

namespace Drevik::Lv2 {

namespace {

// Beyond this many values a whole-number parameter is left without names.
constexpr int MOST_SCALE_POINTS = 128;

ControlPort::Kind kindOf(Parameter::Type type) {
    switch (type) {
        case Parameter::Type::SINT:
        case Parameter::Type::UINT:
            return ControlPort::Kind::INTEGER;
        case Parameter::Type::BOOL:
            return ControlPort::Kind::TOGGLE;
        default:
            return ControlPort::Kind::CONTINUOUS;
    }
}

// The tree's names for each whole value of the port's range, when it has any other than the
// numbers themselves: the parameter's value strings, else the texts of its string callback.
std::vector<ControlPort::ScalePoint> namedValues(const AudioUnit::AUParameter& parameter, const ControlPort& port) {
    // The limit counts both ends: 0..127 is 128 values and gets names, 0..128 is one too many and
    // gets none.
    const int first = int(port.minimum), last = int(port.maximum);
    if (port.kind == ControlPort::Kind::CONTINUOUS || last - first + 1 > MOST_SCALE_POINTS) return {};
    std::vector<ControlPort::ScalePoint> points;
    bool named = false;
    for (int value = first; value <= last; ++value) {
        // Value strings are counted from the bottom of the range, so with a minimum of -2 the
        // value -2 takes string 0.
        const std::size_t index = std::size_t(value - first);
        const AudioUnit::AUValue hostValue = port.hostValue(float(value));
        std::string label = index < parameter.valueStrings().size() ? parameter.valueStrings()[index]
                                                                    : parameter.stringFromValue(&hostValue);
        // One label that differs from its number is enough to keep the whole list.
        named = named || label != std::to_string(value);
        points.push_back({float(value), std::move(label)});
    }
    return named ? points : std::vector<ControlPort::ScalePoint>{};
}

}  // namespace

AudioUnit::AUValue ControlPort::hostValue(float portValue) const {
    // Passed on before the clamp, which has no defined order for NaN.
    if (std::isnan(portValue)) return portValue;
    const float span = maximum - minimum;
    // For a port of -1..1 over a tree range of 0..1, 0.5 is a share of 0.75 and gives 0.75. An
    // empty range gives the host minimum instead of a division by zero.
    const float share = span > 0.0f ? std::clamp((portValue - minimum) / span, 0.0f, 1.0f) : 0.0f;
    return hostMinimum + share * (hostMaximum - hostMinimum);
}

float ControlPort::portValue(AudioUnit::AUValue hostValue) const {
    const float span = hostMaximum - hostMinimum;
    const float share = span > 0.0f ? std::clamp((hostValue - hostMinimum) / span, 0.0f, 1.0f) : 0.0f;
    const float value = minimum + share * (maximum - minimum);
    // Adding 0 turns a rounded -0 into 0.
    return kind == Kind::CONTINUOUS ? value : std::round(value) + 0.0f;
}

std::vector<ControlPort> describeControlPorts(const Drevik_iOS_AudioUnit& unit, const iAudioEngine& engine) {
    std::vector<ControlPort> ports;
    for (const auto& parameter : unit.parameterTree()->allParameters()) {
        // An address the engine does not know is treated as UFLOAT, which makes a continuous port
        // that does not belong to the sound.
        const Parameter* engineParameter = engine.parameterManager().getParameter(int(parameter->address()));
        const Parameter::Type type = engineParameter != nullptr ? engineParameter->type() : Parameter::Type::UFLOAT;
        ControlPort port;
        port.address = parameter->address();
        port.symbol = parameter->identifier();
        port.name = parameter->displayName();
        port.kind = kindOf(type);
        port.hostMinimum = parameter->minValue();
        port.hostMaximum = parameter->maxValue();
        port.minimum = Parameter::normalizedToConcreteValue(type, port.hostMinimum);
        port.maximum = Parameter::normalizedToConcreteValue(type, port.hostMaximum);
        // Needs the kind and both ranges set above; namedValues and the enumeration flag below
        // depend on them in turn.
        port.defaultValue = port.portValue(parameter->value());
        port.scalePoints = namedValues(*parameter, port);
        port.isEnumeration = port.kind == ControlPort::Kind::INTEGER && !port.scalePoints.empty();
        port.belongsToSound =
            engineParameter != nullptr &&
            (engineParameter->contentMask() & SerializeWhat::SOUND_PRESET) != SerializeWhat::NOTHING &&
            !engineParameter->hasOption(Parameter::Options::NO_DESERIALIZE);
        ports.push_back(std::move(port));
    }
    return ports;
}

}  // namespace Drevik::Lv2
