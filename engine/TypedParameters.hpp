#ifndef DREVIK_ENGINE_TYPEDPARAMETERS_HPP
#define DREVIK_ENGINE_TYPEDPARAMETERS_HPP

#include <cstdint>
#include <string>

#include "engine/Parameter.hpp"
#include "engine/RangedParameter.hpp"

// The five parameter types. Each constructor takes (manager or none, id, display name,
// serialised name), then the default, the range (not for Bool), options, content mask and
// notify interval. Normalised forms: SInt (v + 64) / 127 for -64..63, UInt v / 127 for 0..127,
// SFloat (v + 1) / 2 for -1..1, UFloat v for 0..1, Bool 0 or 1.
namespace Drevik {

class Parameter_SInt : public RangedParameter<SIntRange> {
public:
    using RangedParameter::RangedParameter;
    // The value truncated toward zero, in decimal.
    std::string displayValue_from(float value) const override;
};

class Parameter_UInt : public RangedParameter<UIntRange> {
public:
    using RangedParameter::RangedParameter;
    // The value truncated to an unsigned integer (negative gives 0), in decimal.
    std::string displayValue_from(float value) const override;
};

class Parameter_SFloat : public RangedParameter<SFloatRange> {
public:
    using RangedParameter::RangedParameter;
};

class Parameter_UFloat : public RangedParameter<UFloatRange> {
public:
    using RangedParameter::RangedParameter;
};

class Parameter_Bool : public Parameter {
public:
    Parameter_Bool(ParameterManager* manager, int id, std::string displayName, std::string serializedName,
                   bool defaultValue, Options options, SerializeWhat contentMask, std::uint32_t notifyInterval);

    // "ON" above 0, else "OFF".
    std::string displayValue_from(float value) const override;
    // On for any value above 0.
    void setNormalizedValue(float value, Token token, AutomationEventType type) override;
    void setValue(bool value, Token token, AutomationEventType type);
};

}  // namespace Drevik

#endif
