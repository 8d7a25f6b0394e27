#ifndef DREVIK_ENGINE_RANGEDPARAMETER_HPP
#define DREVIK_ENGINE_RANGEDPARAMETER_HPP

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/Parameter.hpp"
#include "engine/SafeConversion.hpp"

namespace Drevik {

// A parameter whose concrete value lies in [minimum, maximum] inside its type's bounds. Range
// describes the type: its value type, its bounds (bounded), its normalised form (normalized)
// and the concrete value of a normalised one in 0..1 (fromNormalized).
template <typename Range>
class RangedParameter : public Parameter {
public:
    using Value = typename Range::Value;

    // The range is moved into the type's bounds and the default into the range.
    RangedParameter(ParameterManager* manager, int id, std::string displayName, std::string serializedName,
                    Value defaultValue, Value minimum, Value maximum, Options options, SerializeWhat contentMask,
                    std::uint32_t notifyInterval)
        : Parameter(manager, Range::TYPE, id, std::move(displayName), std::move(serializedName),
                    Range::normalized(clampInto(defaultValue, Range::bounded(minimum), Range::bounded(maximum))),
                    options, contentMask, notifyInterval),
          minimum_(Range::bounded(minimum)),
          maximum_(Range::bounded(maximum)) {}

    Value minimum() const { return minimum_; }
    Value maximum() const { return maximum_; }

    float normalizedMinValue() const override { return Range::normalized(minimum_); }
    float normalizedMaxValue() const override { return Range::normalized(maximum_); }

    void setNormalizedValue(float value, Token token, AutomationEventType type) override {
        const Value concrete = Range::fromNormalized(clampOrLow(value, 0.0f, 1.0f));
        storeNormalizedValue(value, Range::normalized(clampInto(concrete, minimum_, maximum_)), token, type);
    }

    // Clamped into the range; the caller's own value decides whether it counts as a change.
    void setValue(Value value, Token token, AutomationEventType type) {
        storeNormalizedValue(Range::normalized(value), Range::normalized(clampInto(value, minimum_, maximum_)), token,
                             type);
    }

private:
    // Raised to low, then lowered to high (a crossed range gives high), then into the type's bounds.
    static Value clampInto(Value value, Value low, Value high) {
        return Range::bounded(std::min(std::max(value, low), high));
    }

    const Value minimum_;
    const Value maximum_;
};

struct SIntRange {
    using Value = int;
    static constexpr Parameter::Type TYPE = Parameter::Type::SINT;
    static int bounded(int value) { return std::clamp(value, -64, 63); }
    static float normalized(int value) { return static_cast<float>((static_cast<double>(value) + 64.0) / 127.0); }
    // Halves round away from zero.
    static int fromNormalized(float unit) { return static_cast<int>(std::round(127.0 * unit - 64.0)); }
};

struct UIntRange {
    using Value = unsigned;
    static constexpr Parameter::Type TYPE = Parameter::Type::UINT;
    static unsigned bounded(unsigned value) { return std::min(value, 127u); }
    static float normalized(unsigned value) { return static_cast<float>(static_cast<double>(value) / 127.0); }
    static unsigned fromNormalized(float unit) { return static_cast<unsigned>(std::round(127.0 * unit)); }
};

struct SFloatRange {
    using Value = float;
    static constexpr Parameter::Type TYPE = Parameter::Type::SFLOAT;
    static float bounded(float value) { return clampOrLow(value, -1.0f, 1.0f); }
    static float normalized(float value) { return (value + 1.0f) / 2.0f; }
    static float fromNormalized(float unit) { return 2.0f * unit - 1.0f; }
};

struct UFloatRange {
    using Value = float;
    static constexpr Parameter::Type TYPE = Parameter::Type::UFLOAT;
    static float bounded(float value) { return clampOrLow(value, 0.0f, 1.0f); }
    static float normalized(float value) { return value; }
    static float fromNormalized(float unit) { return unit; }
};

}  // namespace Drevik

#endif
