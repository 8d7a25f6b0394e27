/*
 * Supplies display text for the integer and Bool parameters and the two ways to set a Bool. Both
 * setters end in storeNormalizedValue, which gets the requested value beside the one to store.
 */
#include "engine/TypedParameters.hpp"

#include "engine/NumberText.hpp"
#include "engine/SafeConversion.hpp"

namespace Drevik {

// 3.9 shows as "3" and -3.9 as "-3"; NaN shows as "0".
std::string Parameter_SInt::displayValue_from(float value) const {
    return NumberText::integer(saturatingTruncate<int>(value));
}

std::string Parameter_UInt::displayValue_from(float value) const {
    return NumberText::integer(saturatingTruncate<unsigned>(value));
}

Parameter_Bool::Parameter_Bool(ParameterManager* manager, int id, std::string displayName, std::string serializedName,
                               bool defaultValue, Options options, SerializeWhat contentMask,
                               std::uint32_t notifyInterval)
    : Parameter(manager, Type::BOOL, id, std::move(displayName), std::move(serializedName), defaultValue ? 1.0f : 0.0f,
                options, contentMask, notifyInterval) {}

std::string Parameter_Bool::displayValue_from(float value) const { return value > 0.0f ? "ON" : "OFF"; }

// An input of 0.3 is stored as 1, with 0.3 passed along as the request. NaN fails the comparison
// and stores 0.
void Parameter_Bool::setNormalizedValue(float value, Token token, AutomationEventType type) {
    storeNormalizedValue(value, value > 0.0f ? 1.0f : 0.0f, token, type);
}

// Request and stored value are the same here, since a bool needs no rounding.
void Parameter_Bool::setValue(bool value, Token token, AutomationEventType type) {
    const float normalized = value ? 1.0f : 0.0f;
    storeNormalizedValue(normalized, normalized, token, type);
}

}  // namespace Drevik
