#ifndef DREVIK_PLATFORM_AUDIOUNIT_AUPARAMETER_HPP
#define DREVIK_PLATFORM_AUDIOUNIT_AUPARAMETER_HPP

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/audiounit/AudioTypes.hpp"
#include "platform/foundation/ObserverList.hpp"

namespace Drevik::AudioUnit {

class AUParameterTree;

using AudioUnitParameterOptions = UInt32;
inline constexpr AudioUnitParameterOptions kAudioUnitParameterFlag_CanRamp = 1u << 25;
inline constexpr AudioUnitParameterOptions kAudioUnitParameterFlag_IsGlobalMeta = 1u << 28;
inline constexpr AudioUnitParameterOptions kAudioUnitParameterFlag_IsElementMeta = 1u << 29;
inline constexpr AudioUnitParameterOptions kAudioUnitParameterFlag_IsReadable = 1u << 30;
inline constexpr AudioUnitParameterOptions kAudioUnitParameterFlag_IsWritable = 1u << 31;

using AudioUnitParameterUnit = UInt32;
inline constexpr AudioUnitParameterUnit kAudioUnitParameterUnit_Generic = 0;

enum class AUParameterAutomationEventType : UInt32 { Value = 0, Touch = 1, Release = 2 };

struct AUParameterAutomationEvent {
    UInt64 hostTime;
    AUParameterAddress address;
    AUValue value;
    AUParameterAutomationEventType eventType;
};

// A token names an observer; a change made with an observer's token as originator is not
// reported to that observer. 0 is no originator.
using AUParameterObserverToken = Foundation::ObserverToken;
using AUParameterObserver = std::function<void(AUParameterAddress address, AUValue value)>;
using AUParameterAutomationObserver =
    std::function<void(NSInteger numberEvents, const AUParameterAutomationEvent* events)>;

// One host parameter. Host threads and the unit's main thread set and read it; never the render
// thread. Setting a value clamps it to the parameter's range (values that are not numbers are
// ignored), hands it to the tree's implementor value observer unless the originator is the tree's
// implementor token, and reports it to every observer except the originator. Before the parameter
// is in a tree, setting a value only stores it (the way to give it its initial value).
class AUParameter {
public:
    AUParameter(std::string identifier, std::string name, AUParameterAddress address, AUValue minValue,
                AUValue maxValue, AudioUnitParameterUnit unit, std::string unitName, AudioUnitParameterOptions flags,
                std::vector<std::string> valueStrings, std::vector<AUParameterAddress> dependentParameters);
    AUParameter(const AUParameter&) = delete;
    AUParameter& operator=(const AUParameter&) = delete;

    const std::string& identifier() const { return identifier_; }
    const std::string& displayName() const { return displayName_; }
    AUParameterAddress address() const { return address_; }
    AUValue minValue() const { return minValue_; }
    AUValue maxValue() const { return maxValue_; }
    AudioUnitParameterUnit unit() const { return unit_; }
    const std::string& unitName() const { return unitName_; }
    AudioUnitParameterOptions flags() const { return flags_; }
    const std::vector<std::string>& valueStrings() const { return valueStrings_; }
    const std::vector<AUParameterAddress>& dependentParameters() const { return dependentParameters_; }

    // The implementor value provider's answer when the tree has one, else the last value set.
    AUValue value() const;
    void setValue(AUValue value);  // no originator
    void setValue(AUValue value, AUParameterObserverToken originator);
    void setValue(AUValue value, AUParameterObserverToken originator, UInt64 hostTime);
    void setValue(AUValue value, AUParameterObserverToken originator, UInt64 hostTime,
                  AUParameterAutomationEventType eventType);

    // The implementor's text for the given value (or the current one when none is given); without
    // an implementor callback, the value string it indexes or the number itself.
    std::string stringFromValue(const AUValue* value) const;

    // Observers of this parameter alone; they are kept by the tree.
    AUParameterObserverToken tokenByAddingParameterObserver(AUParameterObserver observer);
    AUParameterObserverToken tokenByAddingParameterAutomationObserver(AUParameterAutomationObserver observer);
    void removeParameterObserver(AUParameterObserverToken token);

private:
    friend class AUParameterTree;
    std::shared_ptr<AUParameterTree> tree() const { return tree_.lock(); }

    const std::string identifier_;
    const std::string displayName_;
    const AUParameterAddress address_;
    const AUValue minValue_;
    const AUValue maxValue_;
    const AudioUnitParameterUnit unit_;
    const std::string unitName_;
    const AudioUnitParameterOptions flags_;
    const std::vector<std::string> valueStrings_;
    const std::vector<AUParameterAddress> dependentParameters_;
    std::atomic<AUValue> value_;
    std::weak_ptr<AUParameterTree> tree_;  // set once, when the tree is made
};

}  // namespace Drevik::AudioUnit

#endif
