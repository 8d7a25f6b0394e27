#ifndef DREVIK_LV2_CONTROLPORT_HPP
#define DREVIK_LV2_CONTROLPORT_HPP

#include <cstdint>
#include <string>
#include <vector>

#include "engine/iAudioEngine.hpp"
#include "platform/audiounit/AudioTypes.hpp"
#include "plugin/Drevik_iOS_AudioUnit.hpp"

namespace Drevik::Lv2 {

// The plug-in's ports: the event input (MIDI and the host's time:Position), the stereo output,
// then one control input per host parameter of the audio unit, in the tree's order.
inline constexpr std::uint32_t EVENT_INPUT_PORT = 0;
inline constexpr std::uint32_t LEFT_OUTPUT_PORT = 1;
inline constexpr std::uint32_t RIGHT_OUTPUT_PORT = 2;
inline constexpr std::uint32_t FIRST_CONTROL_PORT = 3;

// One host parameter as a control input. A port carries the parameter's value as the instrument
// shows it (whole numbers, off/on, -1..1 amounts, 0..1 levels); the audio unit gets the tree's
// value, which maps onto the port's range as a line.
struct ControlPort {
    enum class Kind { CONTINUOUS, INTEGER, TOGGLE };
    struct ScalePoint {
        float value;
        std::string label;
    };

    AudioUnit::AUParameterAddress address = 0;
    std::string symbol;  // the host parameter's identifier
    std::string name;    // its display name
    Kind kind = Kind::CONTINUOUS;
    float minimum = 0.0f, maximum = 1.0f, defaultValue = 0.0f;  // in the port's units
    AudioUnit::AUValue hostMinimum = 0.0f, hostMaximum = 1.0f;  // the tree's range
    // Named values, where the tree names the parameter's values; every value of the range is
    // then named, so the port takes only those.
    std::vector<ScalePoint> scalePoints;
    bool isEnumeration = false;
    // A factory sound sets it (master settings stay as the player left them).
    bool belongsToSound = false;

    // The tree's value for a port value, clamped to the tree's range; NaN stays NaN.
    AudioUnit::AUValue hostValue(float portValue) const;
    // The port value for a value of the tree; whole for integers and toggles.
    float portValue(AudioUnit::AUValue hostValue) const;
};

// Every host parameter of the unit as a control port, in the tree's order. What kind of value a
// parameter holds (which the tree does not say) comes from the engine's parameter of that
// address; the defaults are the tree's values now (after loading, the start-up sound's).
std::vector<ControlPort> describeControlPorts(const Drevik_iOS_AudioUnit& unit, const iAudioEngine& engine);

}  // namespace Drevik::Lv2

#endif
