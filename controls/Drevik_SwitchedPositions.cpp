/*
 * Lays evenly spaced detents over a knob's or slider's position in 0..1. A new position enters
 * through setInternalValue, which finds the nearest detent, decides whether it catches the
 * indicator and passes the position on to the base class. When switched, a value enters through
 * setValue, which turns it into a position number and takes the same path with snapping off. Both
 * directions of conversion depend on numOfSwitches_, which check() may raise, so the setters
 * convert before they read switchResolution().
 */
#include "controls/Drevik_SwitchedPositions.hpp"

#include <cmath>
#include <optional>

#include "controls/ControlArithmetic.hpp"
#include "controls/Drevik_Ctrl_RotaryKnob_Base.hpp"
#include "controls/Drevik_Ctrl_Slider_Base.hpp"
#include "engine/Parameter.hpp"
#include "engine/SafeConversion.hpp"

namespace Drevik {

namespace CA = ControlArithmetic;

template <class C>
float Drevik_SwitchedPositions<C>::internalValue() const {
    return snapped_ ? snappedInternalValue_ : C::internalValue();
}

template <class C>
void Drevik_SwitchedPositions<C>::setInternalValue(float position) {
    // NaN has no nearest position, so it is dropped before any state changes.
    if (std::isnan(position)) return;
    position = static_cast<float>(CA::clampedToUnit(position));
    switchPosition_ = calcSwitchPosition(position);
    const double detent = static_cast<double>(switchResolution()) * switchPosition_;
    // The catch zone is snap_ times the step on either side of the detent. With three positions
    // and a snap of 0.05 it is 0.025 wide each way: 0.51 is caught at 0.5, 0.53 is not. The
    // comparison is strict, so a snap of 0 catches nothing, not even a position exactly on the
    // detent.
    snapped_ = isSnapPosition(switchPosition_) &&
               std::fabs(detent - position) < std::fabs(static_cast<double>(switchResolution()) * snap_);
    if (snapped_) snappedInternalValue_ = static_cast<float>(detent);
    // The base class gets the position as it came, not the detent; internalValue() answers with
    // the detent for as long as snapped_ holds.
    C::setInternalValue(position);
}

template <class C>
float Drevik_SwitchedPositions<C>::value() const {
    return isSwitched_ ? convertInternalSwPos(static_cast<float>(switchPosition_)) : C::value();
}

template <class C>
int Drevik_SwitchedPositions<C>::positionFor(float position) const {
    return saturatingTruncate<int>(clampOrLow(position, 0.0f, static_cast<float>(numOfSwitches_ - 1)));
}

template <class C>
void Drevik_SwitchedPositions<C>::setValue(float value) {
    if (std::isnan(value)) return;
    const float keptSnap = snap_;
    // A zero snap makes setInternalValue leave snapped_ false, so the indicator shows exactly the
    // position that was set. The kept snap must be put back after both branches.
    snap_ = 0.0f;
    if (isSwitched_) {
        const float position = convertExternalSwPos(value);
        switchPosition_ = positionFor(position);
        setInternalValue(position * switchResolution());
    } else {
        C::setValue(value);
    }
    snap_ = keptSnap;
}

template <class C>
float Drevik_SwitchedPositions<C>::defaultValue() const {
    return isSwitched_ ? convertInternalSwPos(static_cast<float>(switchDefaultPosition_)) : C::defaultValue();
}

template <class C>
void Drevik_SwitchedPositions<C>::setDefaultValue(float value) {
    if (std::isnan(value)) return;
    if (!isSwitched_) {
        C::setDefaultValue(value);
        return;
    }
    const float position = convertExternalSwPos(value);
    switchDefaultPosition_ = positionFor(position);
    // A value beyond the range gives a product outside 0..1, hence the clamp. With five bipolar
    // positions a default of 1 becomes position 1 + 2 = 3, stored as 3 x 0.25 = 0.75.
    this->setInternalDefaultValue(static_cast<float>(CA::clampedToUnit(position * switchResolution())));
}

template <class C>
float Drevik_SwitchedPositions<C>::normalizedFromSwitchValue(float value) const {
    return this->isBipole() ? CA::normalizedFromSignedInteger(value) : CA::normalizedFromUnsignedInteger(value);
}

template <class C>
float Drevik_SwitchedPositions<C>::switchValueFromNormalized(float normalized) const {
    return static_cast<float>(this->isBipole() ? CA::signedIntegerFromNormalized(normalized)
                                               : CA::unsignedIntegerFromNormalized(normalized));
}

template <class C>
float Drevik_SwitchedPositions<C>::normalizedValue() const {
    return isSwitched_ ? normalizedFromSwitchValue(value()) : C::normalizedValue();
}

template <class C>
void Drevik_SwitchedPositions<C>::setNormalizedValue(float value) {
    if (std::isnan(value)) return;
    if (isSwitched_) {
        setValue(switchValueFromNormalized(value));
    } else {
        C::setNormalizedValue(value);
    }
}

template <class C>
float Drevik_SwitchedPositions<C>::normalizedDefaultValue() const {
    return isSwitched_ ? normalizedFromSwitchValue(defaultValue()) : C::normalizedDefaultValue();
}

template <class C>
void Drevik_SwitchedPositions<C>::setNormalizedDefaultValue(float value) {
    if (std::isnan(value)) return;
    if (isSwitched_) {
        setDefaultValue(switchValueFromNormalized(value));
    } else {
        C::setNormalizedDefaultValue(value);
    }
}

template <class C>
void Drevik_SwitchedPositions<C>::onFinishChangeValue() {
    // Calling the base class directly skips the snap and position search, so switchPosition_ stays
    // what the drag chose. It comes before the base's finish step, which then runs with the
    // indicator settled.
    if (isSwitched_) C::setInternalValue(switchResolution() * static_cast<float>(switchPosition_));
    C::onFinishChangeValue();
}

template <class C>
void Drevik_SwitchedPositions<C>::check() const {
    // Raising the count also narrows the step: 4 positions become 5 and the resolution goes from
    // 1/3 to 1/4. It works from const conversions because the count is mutable.
    if (isSwitched_ && this->isBipole() && numOfSwitches_ % 2 == 0) numOfSwitches_ += 1;
}

template <class C>
float Drevik_SwitchedPositions<C>::convertInternalSwPos(float position) const {
    if (!this->isBipole()) return position + static_cast<float>(firstSwitchValue_);
    check();
    // The centre position stands for 0: with n = 5, positions 0..4 become -2..2.
    return static_cast<float>(saturatingTruncate<int>(position) - (numOfSwitches_ - 1) / 2);
}

template <class C>
float Drevik_SwitchedPositions<C>::convertExternalSwPos(float value) const {
    // Inverse of convertInternalSwPos, with the count made odd first so both use the same centre.
    // The result is not held to 0..n-1; callers do that. With a first value of 1, the value 3 is
    // position 2.
    check();
    if (!this->isBipole()) return value - static_cast<float>(firstSwitchValue_);
    return static_cast<float>(saturatingTruncate<int>(value) + (numOfSwitches_ - 1) / 2);
}

// Half a step at each end belongs to the first and last positions; an inner one reaches half a
// step past its detent. With n = 5 the step is 0.25, so 0.6 passes index 1 (up to 0.375) and stops
// at index 2 (up to 0.625).
template <class C>
int Drevik_SwitchedPositions<C>::calcSwitchPosition(float position) const {
    const double x = position;
    const double resolution = switchResolution();
    if (x < resolution / 2.0) return 0;
    if (x > 1.0 - resolution / 2.0) return numOfSwitches_ - 1;
    if (numOfSwitches_ <= 2) return 0;
    for (int index = 1; index <= numOfSwitches_ - 2; ++index) {
        if (x < (index + 0.5) * resolution) return index;
    }
    return 0;
}

template <class C>
bool Drevik_SwitchedPositions<C>::isSnapPosition(int position) const {
    // With two positions both are ends, so the inner option has no effect.
    if (position == 0) return (snapOptions_ & SnapOptionFirst) != 0;
    if (position == numOfSwitches_ - 1) return (snapOptions_ & SnapOptionLast) != 0;
    return (snapOptions_ & SnapOptionInner) != 0;
}

template <class C>
void Drevik_SwitchedPositions<C>::configureFromParameter(const Parameter& parameter) {
    const std::optional<CA::IntegerRange> range = CA::integerRangeOf(parameter);
    // Cleared first, so that a control once bound to an unsigned range does not carry its offset
    // over to the next parameter.
    firstSwitchValue_ = 0;
    switch (parameter.type()) {
        case Parameter::Type::SINT:
            this->setIsBipole(true);
            isSwitched_ = true;
            setNumOfSwitches(range->count());
            break;
        case Parameter::Type::UINT:
            this->setIsBipole(false);
            isSwitched_ = true;
            setNumOfSwitches(range->count());
            // Position 0 then stands for the range's minimum: a range 1..4 has four positions with
            // the values 1, 2, 3 and 4.
            firstSwitchValue_ = range->minimum;
            break;
        case Parameter::Type::SFLOAT:
            this->setIsBipole(true);
            isSwitched_ = false;
            break;
        case Parameter::Type::BOOL:
            this->setIsBipole(false);
            isSwitched_ = false;
            setNumOfSwitches(2);
            snapOptions_ = SnapOptionFirst | SnapOptionLast;
            // With two positions the step is 1, so 0.5 reaches from each end to the middle: 0.3 is
            // caught at 0 and 0.7 at 1, while exactly 0.5 is not caught.
            snap_ = 0.5f;
            break;
        default:
            this->setIsBipole(false);
            isSwitched_ = false;
            break;
    }
}

// The member definitions live in this source file, so another base class needs its own line here
// or its users will not link.
template class Drevik_SwitchedPositions<Drevik_Ctrl_RotaryKnob_Base>;
template class Drevik_SwitchedPositions<Drevik_Ctrl_Slider_Base>;

}  // namespace Drevik
