#ifndef DREVIK_PLATFORM_AUDIOUNIT_AUPARAMETERTREE_HPP
#define DREVIK_PLATFORM_AUDIOUNIT_AUPARAMETERTREE_HPP

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audiounit/AUParameter.hpp"

namespace Drevik::AudioUnit {

// The implementor's three callbacks: a host set a value, a host reads a value, a host asks for the
// text of a value (value null: the current one).
using AUImplementorValueObserver = std::function<void(AUParameter* parameter, AUValue value)>;
using AUImplementorValueProvider = std::function<AUValue(AUParameter* parameter)>;
using AUImplementorStringFromValueCallback = std::function<std::string(AUParameter* parameter, const AUValue* value)>;

// A flat tree of host parameters, in the order given, with the implementor callbacks and the
// observers of all its parameters.
class AUParameterTree : public std::enable_shared_from_this<AUParameterTree> {
public:
    static std::shared_ptr<AUParameter> createParameterWithIdentifier(
        std::string identifier, std::string name, AUParameterAddress address, AUValue minValue, AUValue maxValue,
        AudioUnitParameterUnit unit, std::string unitName, AudioUnitParameterOptions flags,
        std::vector<std::string> valueStrings, std::vector<AUParameterAddress> dependentParameters);

    static std::shared_ptr<AUParameterTree> createTreeWithChildren(std::vector<std::shared_ptr<AUParameter>> children);

    AUParameterTree(const AUParameterTree&) = delete;
    AUParameterTree& operator=(const AUParameterTree&) = delete;

    const std::vector<std::shared_ptr<AUParameter>>& allParameters() const { return parameters_; }
    // The first parameter with that address, or null.
    std::shared_ptr<AUParameter> parameterWithAddress(AUParameterAddress address) const;

    // Set these before the tree is handed to a host.
    void setImplementorValueObserver(AUImplementorValueObserver observer);
    void setImplementorValueProvider(AUImplementorValueProvider provider);
    void setImplementorStringFromValueCallback(AUImplementorStringFromValueCallback callback);
    std::shared_ptr<const AUImplementorValueObserver> implementorValueObserver() const;
    std::shared_ptr<const AUImplementorValueProvider> implementorValueProvider() const;
    std::shared_ptr<const AUImplementorStringFromValueCallback> implementorStringFromValueCallback() const;

    // The originator with which the unit sets values itself, so that they reach the host's
    // observers but not the unit's own implementor value observer.
    AUParameterObserverToken implementorToken() const { return implementorToken_; }

    // Observers of every parameter of the tree.
    AUParameterObserverToken tokenByAddingParameterObserver(AUParameterObserver observer);
    AUParameterObserverToken tokenByAddingParameterAutomationObserver(AUParameterAutomationObserver observer);
    void removeParameterObserver(AUParameterObserverToken token);

private:
    friend class AUParameter;
    using Scope = std::optional<AUParameterAddress>;  // none: every parameter

    explicit AUParameterTree(std::vector<std::shared_ptr<AUParameter>> children);

    AUParameterObserverToken addValueObserver(Scope scope, AUParameterObserver observer);
    AUParameterObserverToken addAutomationObserver(Scope scope, AUParameterAutomationObserver observer);
    void report(const AUParameter& parameter, AUValue value, AUParameterObserverToken originator, UInt64 hostTime,
                AUParameterAutomationEventType eventType) const;

    const std::vector<std::shared_ptr<AUParameter>> parameters_;
    std::unordered_map<AUParameterAddress, std::shared_ptr<AUParameter>> byAddress_;
    const AUParameterObserverToken implementorToken_;

    mutable std::mutex callbackMutex_;
    std::shared_ptr<const AUImplementorValueObserver> valueObserver_;
    std::shared_ptr<const AUImplementorValueProvider> valueProvider_;
    std::shared_ptr<const AUImplementorStringFromValueCallback> stringFromValue_;

    Foundation::ObserverList<Scope, AUParameterObserver> valueObservers_;
    Foundation::ObserverList<Scope, AUParameterAutomationObserver> automationObservers_;
};

}  // namespace Drevik::AudioUnit

#endif
