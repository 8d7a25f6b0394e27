/*
 * Owns a unit's parameters, finds them by address and spreads their changes to observers.
 * Parameters call back into the tree: setValue fetches the implementor observer here and then
 * calls report, which filters two observer lists, one for plain values and one for automation
 * events. An observer is registered either for the whole tree or for one address, and both kinds
 * share the same lists. The implementor callbacks sit apart from those lists, one of each kind,
 * behind their own mutex.
 */
#include "platform/audiounit/AUParameterTree.hpp"

namespace Drevik::AudioUnit {

std::shared_ptr<AUParameter> AUParameterTree::createParameterWithIdentifier(
    std::string identifier, std::string name, AUParameterAddress address, AUValue minValue, AUValue maxValue,
    AudioUnitParameterUnit unit, std::string unitName, AudioUnitParameterOptions flags,
    std::vector<std::string> valueStrings, std::vector<AUParameterAddress> dependentParameters) {
    return std::make_shared<AUParameter>(std::move(identifier), std::move(name), address, minValue, maxValue, unit,
                                         std::move(unitName), flags, std::move(valueStrings),
                                         std::move(dependentParameters));
}

std::shared_ptr<AUParameterTree> AUParameterTree::createTreeWithChildren(
    std::vector<std::shared_ptr<AUParameter>> children) {
    std::erase(children, nullptr);
    std::shared_ptr<AUParameterTree> tree(new AUParameterTree(std::move(children)));
    // The back link needs a shared_ptr to the finished tree, so it cannot be set in the
    // constructor. It is weak because the tree already owns its parameters, and strong links both
    // ways would keep both alive forever.
    for (const auto& parameter : tree->parameters_) parameter->tree_ = tree;
    return tree;
}

AUParameterTree::AUParameterTree(std::vector<std::shared_ptr<AUParameter>> children)
    : parameters_(std::move(children)), implementorToken_(Foundation::makeObserverToken()) {
    // try_emplace keeps the first parameter at an address. A later one with the same address stays
    // in parameters_ and gets its tree link, but lookup does not find it.
    for (const auto& parameter : parameters_) byAddress_.try_emplace(parameter->address(), parameter);
}

std::shared_ptr<AUParameter> AUParameterTree::parameterWithAddress(AUParameterAddress address) const {
    const auto found = byAddress_.find(address);
    return found == byAddress_.end() ? nullptr : found->second;
}

void AUParameterTree::setImplementorValueObserver(AUImplementorValueObserver observer) {
    std::lock_guard lock(callbackMutex_);
    // An empty function is stored as null, so callers need to test only the pointer. Setting a new
    // observer replaces the old one.
    valueObserver_ = observer ? std::make_shared<const AUImplementorValueObserver>(std::move(observer)) : nullptr;
}

void AUParameterTree::setImplementorValueProvider(AUImplementorValueProvider provider) {
    std::lock_guard lock(callbackMutex_);
    valueProvider_ = provider ? std::make_shared<const AUImplementorValueProvider>(std::move(provider)) : nullptr;
}

void AUParameterTree::setImplementorStringFromValueCallback(AUImplementorStringFromValueCallback callback) {
    std::lock_guard lock(callbackMutex_);
    stringFromValue_ =
        callback ? std::make_shared<const AUImplementorStringFromValueCallback>(std::move(callback)) : nullptr;
}

std::shared_ptr<const AUImplementorValueObserver> AUParameterTree::implementorValueObserver() const {
    std::lock_guard lock(callbackMutex_);
    // Hands out a shared copy, so the caller runs the callback after the lock is released. The
    // callback may then call the setters without deadlock, and one replaced in the middle of a
    // call lives until that call ends.
    return valueObserver_;
}

std::shared_ptr<const AUImplementorValueProvider> AUParameterTree::implementorValueProvider() const {
    std::lock_guard lock(callbackMutex_);
    return valueProvider_;
}

std::shared_ptr<const AUImplementorStringFromValueCallback> AUParameterTree::implementorStringFromValueCallback()
    const {
    std::lock_guard lock(callbackMutex_);
    return stringFromValue_;
}

AUParameterObserverToken AUParameterTree::tokenByAddingParameterObserver(AUParameterObserver observer) {
    // No scope means changes of every parameter in the tree; AUParameter passes its own address
    // instead.
    return addValueObserver(std::nullopt, std::move(observer));
}

AUParameterObserverToken AUParameterTree::tokenByAddingParameterAutomationObserver(
    AUParameterAutomationObserver observer) {
    return addAutomationObserver(std::nullopt, std::move(observer));
}

AUParameterObserverToken AUParameterTree::addValueObserver(Scope scope, AUParameterObserver observer) {
    // An empty observer is not registered and yields 0, the value that stands for no originator.
    return observer ? valueObservers_.add(scope, std::move(observer)) : 0;
}

AUParameterObserverToken AUParameterTree::addAutomationObserver(Scope scope, AUParameterAutomationObserver observer) {
    return observer ? automationObservers_.add(scope, std::move(observer)) : 0;
}

void AUParameterTree::removeParameterObserver(AUParameterObserverToken token) {
    // A token does not show which kind of observer it names, so both lists are asked. This also
    // lets a parameter's removeParameterObserver take out an observer that was added to the whole
    // tree.
    valueObservers_.remove(token);
    automationObservers_.remove(token);
}

void AUParameterTree::report(const AUParameter& parameter, AUValue value, AUParameterObserverToken originator,
                             UInt64 hostTime, AUParameterAutomationEventType eventType) const {
    const AUParameterAddress address = parameter.address();
    // For a change at address 7 made with token 12, observer 12 is skipped, while others scoped to
    // 7 or to the whole tree are told and one scoped to 8 is not.
    const auto wanted = [&](AUParameterObserverToken token, const Scope& scope) {
        return token != originator && (!scope || *scope == address);
    };
    valueObservers_.notify(wanted, address, value);
    // The event lives on this stack frame, so an automation observer must copy what it wants to
    // keep. Each change is reported as a batch of one, after the value observers.
    const AUParameterAutomationEvent event{hostTime, address, value, eventType};
    automationObservers_.notify(wanted, NSInteger(1), &event);
}

}  // namespace Drevik::AudioUnit
