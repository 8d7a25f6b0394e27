/*
 * Holds a parameter's normalised value and decides when a change reaches the manager. Text and
 * concrete values go through the virtual setNormalizedValue; storeNormalizedValue is the step that
 * stores, counts and notifies under the parameter's lock. The link to the manager can be cut from
 * either side: a parameter unregisters when destroyed, and a manager that goes first detaches it.
 */
#include "engine/Parameter.hpp"

#include <cmath>
#include <mutex>

#include "engine/NumberText.hpp"
#include "engine/ParameterManager.hpp"
#include "engine/RangedParameter.hpp"
#include "engine/SafeConversion.hpp"

namespace Drevik {

Parameter::Parameter(ParameterManager* manager, Type type, int id, std::string displayName, std::string serializedName,
                     float normalizedDefault, Options options, SerializeWhat contentMask, std::uint32_t notifyInterval)
    : manager_(manager),
      type_(type),
      contentMask_(contentMask),
      options_(options),
      id_(id),
      notifyInterval_(notifyInterval),
      displayName_(std::move(displayName)),
      serializedName_(std::move(serializedName)),
      normalizedValue_(normalizedDefault),
      normalizedDefault_(normalizedDefault),
      lastNotifiedValue_(normalizedDefault) {
    // Comes last, when id_ is set. The derived object is not built yet, so the manager may record
    // the pointer here but must not call virtual methods on it.
    if (manager != nullptr) {
        manager->registerParameter(this);
    }
}

Parameter::~Parameter() {
    std::lock_guard<Lockable> guard(*this);
    if (ParameterManager* manager = this->manager()) {
        manager->unregisterParameter(this);
    }
}

void Parameter::detachFromManager() {
    std::lock_guard<Lockable> guard(*this);
    // The release store pairs with the acquire load in manager(). Later changes and the destructor
    // then find null and leave the manager alone.
    manager_.store(nullptr, std::memory_order_release);
}

bool Parameter::hasOption(Options option) const { return sharesBit(options_, option); }

std::uint32_t Parameter::changeCount() const {
    std::lock_guard<const Lockable> guard(*this);
    return changeCount_;
}

std::string Parameter::displayValue_from(float value) const { return NumberText::fixed(value); }

float Parameter::normalizedMinValue() const { return 0.0f; }

float Parameter::normalizedMaxValue() const { return 1.0f; }

bool Parameter::isSupportedSerializedName(const std::string& name) const { return name == serializedName_; }

bool Parameter::deserialize(const std::string& /*name*/, const std::string& value, int /*version*/, Token token) {
    const auto number = NumberText::parseFloat(value);
    if (!number || !std::isfinite(*number)) {
        setNormalizedValue(normalizedDefault_, token, AutomationEventType::NO_GESTURE);
        return false;
    }
    setNormalizedValue(*number, token, AutomationEventType::NO_GESTURE);
    return true;
}

float Parameter::concreteValue() const { return normalizedToConcreteValue(type_, normalizedValue()); }

void Parameter::setConcreteValue(float value, Token token) {
    setNormalizedValue(concreteToNormalizedValue(type_, value), token, AutomationEventType::NO_GESTURE);
}

// The integer and float types convert as their ranges do, only without a parameter's own limits.
float Parameter::normalizedToConcreteValue(Type type, float normalized) {
    // NaN has no integer counterpart, so it leaves before the switch.
    if (std::isnan(normalized)) {
        return normalized;
    }
    const float n = clampOrLow(normalized, 0.0f, 1.0f);
    switch (type) {
        case Type::SINT:
            return static_cast<float>(SIntRange::fromNormalized(n));
        case Type::UINT:
            return static_cast<float>(UIntRange::fromNormalized(n));
        case Type::SFLOAT:
            return SFloatRange::fromNormalized(n);
        case Type::UFLOAT:
            return UFloatRange::fromNormalized(n);
        case Type::BOOL:
            return n > 0.0f ? 1.0f : 0.0f;
    }
    return normalized;
}

float Parameter::concreteToNormalizedValue(Type type, float concrete) {
    if (std::isnan(concrete)) {
        return concrete;
    }
    switch (type) {
        case Type::SINT:
            return SIntRange::normalized(SIntRange::bounded(saturatingTruncate<int>(concrete)));
        case Type::UINT:
            return UIntRange::normalized(UIntRange::bounded(saturatingTruncate<unsigned>(concrete)));
        case Type::SFLOAT:
            return SFloatRange::normalized(SFloatRange::bounded(concrete));
        case Type::UFLOAT:
            // No conversion follows the bound, as the concrete range 0..1 is already the
            // normalised one.
            return UFloatRange::bounded(concrete);
        case Type::BOOL:
            return concrete == 0.0f ? 0.0f : 1.0f;
    }
    return concrete;
}

void Parameter::storeNormalizedValue(float requested, float quantised, Token token, AutomationEventType type) {
    std::lock_guard<Lockable> guard(*this);
    if (std::isnan(requested)) {
        return;
    }
    const bool gestureEdge = type == AutomationEventType::BEGIN_GESTURE || type == AutomationEventType::END_GESTURE;
    // Compares the caller's raw value, not the quantised one: with 1 stored, a request of 0.3 that
    // quantises to 1 still counts as a change. Gesture edges skip the comparison because they
    // matter even when the value stays the same.
    if (!gestureEdge && requested == normalizedValue_.load(std::memory_order_relaxed)) {
        return;
    }
    const float stored = clampOrLow(quantised, 0.0f, 1.0f);
    normalizedValue_.store(stored, std::memory_order_relaxed);
    ++changeCount_;

    // Value and count are already updated at this point, whether or not a notification follows.
    ParameterManager* manager = this->manager();
    if (manager == nullptr || !shouldNotify(stored)) {
        return;
    }
    // Runs with the parameter's lock held, so a slow observer delays other setters of this
    // parameter. lastNotifiedValue_ moves only after a notification, which lets small steps add up
    // against the threshold.
    manager->didChangeParam_callFrom_parameter(this, token, type);
    lastNotifiedValue_ = stored;
}

bool Parameter::shouldNotify(float stored) const {
    if (notifyInterval_ <= 1) {
        return true;
    }
    if (notifyInterval_ <= 1000) {
        return changeCount_ % notifyInterval_ == 0;
    }
    const double threshold = static_cast<double>(notifyInterval_ - 1000) * 0.001;
    return std::fabs(static_cast<double>(stored) - static_cast<double>(lastNotifiedValue_)) >= threshold;
}

}  // namespace Drevik
