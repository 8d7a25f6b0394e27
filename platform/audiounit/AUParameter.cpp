/*
 * Holds one parameter's value and turns each change into calls on the tree that owns the
 * parameter. A set is checked, clamped and stored here, then passed to the tree's implementor
 * observer and finally to its registered observers. Reads and text go the other way, asking the
 * tree's implementor callbacks first and falling back on what is stored here. The tree is reached
 * through a weak pointer that is locked for each call, so a parameter whose tree is gone still
 * stores and answers values.
 */
#include "platform/audiounit/AUParameter.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/audiounit/AUParameterTree.hpp"

namespace Drevik::AudioUnit {

AUParameter::AUParameter(std::string identifier, std::string name, AUParameterAddress address, AUValue minValue,
                         AUValue maxValue, AudioUnitParameterUnit unit, std::string unitName,
                         AudioUnitParameterOptions flags, std::vector<std::string> valueStrings,
                         std::vector<AUParameterAddress> dependentParameters)
    : identifier_(std::move(identifier)),
      displayName_(std::move(name)),
      address_(address),
      minValue_(minValue),
      maxValue_(maxValue),
      unit_(unit),
      unitName_(std::move(unitName)),
      flags_(flags),
      valueStrings_(std::move(valueStrings)),
      dependentParameters_(std::move(dependentParameters)),
      value_(std::isfinite(minValue) ? minValue : 0.0f) {}

AUValue AUParameter::value() const {
    if (const auto tree = this->tree()) {
        if (const auto provider = tree->implementorValueProvider()) {
            // The provider takes a non-const parameter, hence the cast. An infinite or NaN answer
            // is dropped in favour of the stored value.
            const AUValue provided = (*provider)(const_cast<AUParameter*>(this));
            if (std::isfinite(provided)) return provided;
        }
    }
    return value_.load(std::memory_order_relaxed);
}

void AUParameter::setValue(AUValue value) { setValue(value, 0, 0, AUParameterAutomationEventType::Value); }

void AUParameter::setValue(AUValue value, AUParameterObserverToken originator) {
    setValue(value, originator, 0, AUParameterAutomationEventType::Value);
}

void AUParameter::setValue(AUValue value, AUParameterObserverToken originator, UInt64 hostTime) {
    setValue(value, originator, hostTime, AUParameterAutomationEventType::Value);
}

void AUParameter::setValue(AUValue value, AUParameterObserverToken originator, UInt64 hostTime,
                           AUParameterAutomationEventType eventType) {
    if (!std::isfinite(value)) return;
    // std::clamp needs ordered bounds, so a range with minimum above maximum, or with a NaN bound,
    // leaves the value as it is. In a range of 0 to 1, 1.5 becomes 1.
    if (minValue_ <= maxValue_) value = std::clamp(value, minValue_, maxValue_);
    // Stored before anyone is told, so that an observer reading the parameter back finds the new
    // value unless a provider answers instead.
    value_.store(value, std::memory_order_relaxed);
    const auto tree = this->tree();
    if (!tree) return;
    if (originator != tree->implementorToken()) {
        if (const auto observer = tree->implementorValueObserver()) (*observer)(this, value);
    }
    tree->report(*this, value, originator, hostTime, eventType);
}

std::string AUParameter::stringFromValue(const AUValue* value) const {
    if (const auto tree = this->tree()) {
        if (const auto callback = tree->implementorStringFromValueCallback()) {
            // The pointer goes on unchanged, so the callback itself must handle null as a request
            // for the current value.
            return (*callback)(const_cast<AUParameter*>(this), value);
        }
    }
    const AUValue shown = value != nullptr ? *value : this->value();
    if (!valueStrings_.empty() && std::isfinite(shown)) {
        // Rounds to the nearest step above the minimum, halves upwards: with minimum 1, a value of
        // 2.6 gives floor(1.6 + 0.5) = 2, the third string. The range is tested while still a
        // double, because casting a negative or too large one to size_t is undefined.
        const double index = std::floor(double(shown) - double(minValue_) + 0.5);
        if (index >= 0.0 && index < double(valueStrings_.size())) return valueStrings_[std::size_t(index)];
    }
    char text[32];
    // to_chars writes the shortest text that reads back as the same float, which fits in 32
    // characters, and adds no terminator; the end pointer sets the length.
    const auto result = std::to_chars(text, text + sizeof text, shown);
    return std::string(text, result.ptr);
}

AUParameterObserverToken AUParameter::tokenByAddingParameterObserver(AUParameterObserver observer) {
    const auto tree = this->tree();
    // Without a tree there is nowhere to keep the observer: it is dropped and 0 comes back, so
    // register only once the tree is made.
    return tree ? tree->addValueObserver(address_, std::move(observer)) : 0;
}

AUParameterObserverToken AUParameter::tokenByAddingParameterAutomationObserver(AUParameterAutomationObserver observer) {
    const auto tree = this->tree();
    return tree ? tree->addAutomationObserver(address_, std::move(observer)) : 0;
}

void AUParameter::removeParameterObserver(AUParameterObserverToken token) {
    if (const auto tree = this->tree()) tree->removeParameterObserver(token);
}

}  // namespace Drevik::AudioUnit
