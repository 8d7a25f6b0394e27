#ifndef DREVIK_CONTROLS_DREVIK_SWITCHEDPOSITIONS_HPP
#define DREVIK_CONTROLS_DREVIK_SWITCHEDPOSITIONS_HPP

#include "controls/Drevik_PositionControl.hpp"

namespace Drevik {

// Which detents catch the indicator: a set of these bits.
enum SnapOption : int {
    SnapOptionInner = 1,  // positions 1..n-2
    SnapOptionFirst = 2,  // position 0
    SnapOptionLast = 4,   // position n-1
};

// Detents over a knob or slider (the ContinuousControl): numOfSwitches positions n spread evenly
// over the position range, switchResolution = 1 / (n - 1) apart, each boundary halfway between two
// (a position exactly on one goes up).
//
// Switched (isSwitched), the value is the position number: counted from the centre when bipolar
// (an even n is raised by one at the next conversion so that there is a centre), from
// firstSwitchValue (0 unless bound to an unsigned range that starts above 0) otherwise; the
// normalised value is the engine's integer normalisation of it, (v + 64) / 127 or v / 127. While
// dragged the value follows the nearest position at once and the indicator follows the finger;
// when the finger lifts the indicator settles on the position.
//
// Snapping works switched or not: near a position that snapOptions names, within snap x the
// resolution, the indicator (and, not switched, the value) is caught on it. A value set through
// setValue never snaps. Main thread only.
template <class ContinuousControl>
class Drevik_SwitchedPositions : public ContinuousControl {
public:
    ~Drevik_SwitchedPositions() override = default;

    // ---- Values
    float internalValue() const override;
    // Finds the position and whether the indicator is caught on it, then moves the position.
    void setInternalValue(float position) override;
    float value() const override;
    void setValue(float value) override;
    float defaultValue() const override;
    void setDefaultValue(float value) override;
    float normalizedValue() const override;
    void setNormalizedValue(float value) override;
    float normalizedDefaultValue() const override;
    void setNormalizedDefaultValue(float value) override;
    // Switched, settles the indicator on the position.
    void onFinishChangeValue() override;

    // ---- Positions
    // Gives a bipolar switched control an odd number of positions.
    void check() const;
    // Position number to value and value to position number.
    float convertInternalSwPos(float position) const;
    float convertExternalSwPos(float value) const;
    int calcSwitchPosition(float position) const;
    bool isSnapPosition(int position) const;
    // Shapes the detents after the parameter's type: signed integers bipolar and switched, one
    // position per value; unsigned integers switched likewise; signed floats bipolar; on/off two
    // positions caught over the whole range but its middle; the rest plain.
    void configureFromParameter(const Parameter& parameter);

    bool isSwitched() const { return isSwitched_; }
    void setIsSwitched(bool switched) { isSwitched_ = switched; }
    int numOfSwitches() const { return numOfSwitches_; }
    // Below 3 is stored as 2.
    void setNumOfSwitches(int count) { numOfSwitches_ = count < 3 ? 2 : count; }
    float snap() const { return snap_; }
    void setSnap(float snap) { snap_ = snap; }
    int snapOptions() const { return snapOptions_; }
    void setSnapOptions(int options) { snapOptions_ = options; }
    bool snapped() const { return snapped_; }
    float snappedInternalValue() const { return snappedInternalValue_; }
    int switchPosition() const { return switchPosition_; }
    void setSwitchPosition(int position) { switchPosition_ = position; }
    int switchDefaultPosition() const { return switchDefaultPosition_; }
    void setSwitchDefaultPosition(int position) { switchDefaultPosition_ = position; }
    int firstSwitchValue() const { return firstSwitchValue_; }
    void setFirstSwitchValue(int value) { firstSwitchValue_ = value; }
    float switchResolution() const { return 1.0f / (static_cast<float>(numOfSwitches_) - 1.0f); }

    // Registers what interface files set on the detents: isSwitched, numOfSwitches, snap,
    // snapOptions.
    template <class T>
    static void addSwitchedProperties(UIKit::UIClassRegistry::Builder<T>& builder) {
        builder.property("isSwitched", &Drevik_SwitchedPositions::setIsSwitched)
            .property("numOfSwitches", &Drevik_SwitchedPositions::setNumOfSwitches)
            .property("snap", &Drevik_SwitchedPositions::setSnap)
            .property("snapOptions", &Drevik_SwitchedPositions::setSnapOptions);
    }

protected:
    // Both run initialize_Switched: three positions, every one of them catching.
    explicit Drevik_SwitchedPositions(const UIKit::CGRect& frame) : ContinuousControl(frame) { initialize_Switched(); }
    explicit Drevik_SwitchedPositions(UIKit::NSCoder& coder) : ContinuousControl(coder) { initialize_Switched(); }

    // What the screens' knobs and sliders start as: continuous, the middle catching the indicator
    // within 0.025.
    void initializeForParameters() {
        isSwitched_ = false;
        setNumOfSwitches(3);
        snap_ = 0.05f;
        snapOptions_ = SnapOptionInner;
    }
    // Shapes the detents after the parameter, then binds it (default first, then value).
    void shapeAfterAndBind(Parameter* parameter) {
        if (!parameter) return;
        configureFromParameter(*parameter);
        Drevik_Control::setParameter(parameter);
    }

private:
    void initialize_Switched() {
        numOfSwitches_ = 3;
        snapOptions_ = SnapOptionInner | SnapOptionFirst | SnapOptionLast;
    }
    // The position the value asks for, held to 0..n-1.
    int positionFor(float position) const;
    // The engine's integer normalisation of a switched value, signed when bipolar; and back.
    float normalizedFromSwitchValue(float value) const;
    float switchValueFromNormalized(float normalized) const;

    bool isSwitched_ = false;
    mutable int numOfSwitches_ = 3;  // check() may raise it from a conversion
    float snap_ = 0.0f;
    int snapOptions_ = SnapOptionInner | SnapOptionFirst | SnapOptionLast;
    bool snapped_ = false;
    float snappedInternalValue_ = 0.0f;
    int switchPosition_ = 0;
    int switchDefaultPosition_ = 0;
    int firstSwitchValue_ = 0;
};

}  // namespace Drevik

#endif
