// The host's view of the engine: the parameter tree, forwarding engine changes into it, the
// overview list, the state dictionary and the factory presets.
#include <algorithm>
#include <cstdio>

#include "plugin/AudioIO_for_iOS_Plugin.hpp"
#include "plugin/Drevik_iOS_AudioUnit.hpp"

namespace Drevik {

using namespace AudioUnit;

// The tree's callbacks hold the table rather than the unit, so they work without it and look every
// parameter up by address when called.
std::shared_ptr<AUParameterTree> Drevik_iOS_AudioUnit::createParameterTree() const {
    std::vector<std::shared_ptr<AUParameter>> children;
    for (const auto& [id, parameter] : parameters_->entries()) {
        // A negative id has no address: cast to the unsigned type, -1 would become a huge number
        // that the table's find refuses.
        if (id < 0 || parameter->hasOption(Parameter::Options::HIDDEN_FROM_HOST)) continue;
        auto hostParameter = AUParameterTree::createParameterWithIdentifier(
            parameter->serializedName(), parameter->displayName(), AUParameterAddress(id),
            parameter->normalizedMinValue(), parameter->normalizedMaxValue(), kAudioUnitParameterUnit_Generic, "",
            HOST_PARAMETER_FLAGS, {}, {});
        // The starting value goes in before the value observer is installed below, so filling the
        // tree does not write to the engine.
        hostParameter->setValue(parameter->normalizedValue());
        children.push_back(std::move(hostParameter));
    }
    const std::shared_ptr<AUParameterTree> tree = AUParameterTree::createTreeWithChildren(std::move(children));

    const std::shared_ptr<const EngineParameterTable> table = parameters_;
    tree->setImplementorStringFromValueCallback([table](AUParameter* hostParameter, const AUValue* value) {
        const AUValue shown = value != nullptr ? *value : hostParameter->value();
        if (const Parameter* parameter = table->find(hostParameter->address())) {
            // The host's value is normalised while the display text is made from the concrete one,
            // hence the conversion.
            return parameter->displayValue_from(Parameter::normalizedToConcreteValue(parameter->type(), shown));
        }
        // An address missing from the table is shown as a whole number, so 2.7 reads "3". The
        // buffer suffices: the largest float has 39 digits.
        char text[64];
        std::snprintf(text, sizeof text, "%.f", double(shown));
        return std::string(text);
    });
    tree->setImplementorValueObserver([table](AUParameter* hostParameter, AUValue value) {
        if (Parameter* parameter = table->find(hostParameter->address())) {
            // The host's token lets the engine's observers tell this change from their own. The
            // callback brings only a value, so it counts as a change without gesture.
            parameter->setNormalizedValue(value, ParameterObserver::TOKEN_HOST, AutomationEventType::NO_GESTURE);
        }
    });
    // Reads come from the engine's parameter, not from a copy in the tree, so they follow engine
    // changes not yet forwarded.
    tree->setImplementorValueProvider([table](AUParameter* hostParameter) {
        const Parameter* parameter = table->find(hostParameter->address());
        return parameter != nullptr ? parameter->normalizedValue() : 0.0f;
    });
    return tree;
}

void Drevik_iOS_AudioUnit::setParam(const Parameter& parameter, AutomationEventType type) {
    const std::shared_ptr<AUParameterTree> tree = parameterTree();
    if (!tree || parameter.id() < 0) return;
    const std::shared_ptr<AUParameter> hostParameter = tree->parameterWithAddress(AUParameterAddress(parameter.id()));
    // Parameters left out of the tree as hidden end here.
    if (!hostParameter) return;
    // Read once, so the kinds that make two calls below send the same value in both.
    const AUValue value = parameter.normalizedValue();
    const UInt64 time = hostTime();
    // The unit's own token: the host hears the change, the engine does not get it back.
    const AUParameterObserverToken self = tree->implementorToken();
    switch (type) {
        case AutomationEventType::NO_GESTURE:
            hostParameter->setValue(value, self);
            break;
        case AutomationEventType::BEGIN_GESTURE:
            hostParameter->setValue(value, self, time, AUParameterAutomationEventType::Touch);
            break;
        case AutomationEventType::UPDATE_GESTURE:
            hostParameter->setValue(value, self, time, AUParameterAutomationEventType::Value);
            break;
        // The release closes the gesture; the plain set after it repeats the value without an
        // event type or time.
        case AutomationEventType::END_GESTURE:
            hostParameter->setValue(value, self, time, AUParameterAutomationEventType::Release);
            hostParameter->setValue(value, self);
            break;
        // A single set is told as a whole gesture, so that its touch is not left without a
        // release.
        case AutomationEventType::SET_VALUE:
            hostParameter->setValue(value, self, time, AUParameterAutomationEventType::Touch);
            hostParameter->setValue(value, self, time, AUParameterAutomationEventType::Release);
            break;
        default:
            break;
    }
}

// The tree is not touched here, only the waiting kinds. A begin and an update queued before a
// delivery answer true and then false, and the one delivery posted for the first sends both. A
// parameter or kind that cannot be queued also answers false.
bool Drevik_iOS_AudioUnit::queueParamForHost(int parameterID, AutomationEventType type) {
    return pendingHostChanges_->add(parameterID, type);
}

void Drevik_iOS_AudioUnit::deliverQueuedParamToHost(int parameterID) {
    // Taken before the engine is checked: with the engine gone the kinds are dropped, and the next
    // queued change starts from an empty sequence.
    const std::vector<AutomationEventType> types = pendingHostChanges_->take(parameterID);
    // The parameters live as long as the engine.
    const Parameter* parameter = engine() != nullptr ? parameters_->find(AUParameterAddress(parameterID)) : nullptr;
    if (parameter == nullptr) return;
    // Only kinds were queued, not values. If a begin, an update and an end were queued at 0.2, 0.5
    // and 0.9, all three send 0.9 when delivered afterwards.
    for (const AutomationEventType type : types) setParam(*parameter, type);
}

std::vector<AUParameterAddress> Drevik_iOS_AudioUnit::parametersForOverviewWithCount(NSInteger count) {
    const iAudioEngine* engine = this->engine();
    if (engine == nullptr || engine->parameterManager().importantParameters().empty()) {
        return AUAudioUnit::parametersForOverviewWithCount(count);
    }
    const std::vector<int>& ids = engine->parameterManager().importantParameters();
    // A negative count becomes 0 before the unsigned cast, which would otherwise make it huge and
    // return the whole list. With 5 ids, a count of 3 gives the first 3 and -1 gives none.
    const std::size_t wanted = std::min(std::size_t(std::max<NSInteger>(count, 0)), ids.size());
    std::vector<AUParameterAddress> addresses;
    for (std::size_t index = 0; index < wanted; ++index) addresses.push_back(AUParameterAddress(ids[index]));
    return addresses;
}

Foundation::PropertyList Drevik_iOS_AudioUnit::fullState() {
    Foundation::PropertyList state = Foundation::PropertyList::object();
    // Without an engine the key is absent, so restoring such a state takes the base's path in
    // restoreFullState.
    if (iAudioEngine* engine = this->engine()) {
        state[kStateKey] = engine->serialize(SerializeWhat::FULL_STATE, SerializeWhere::AU_HOST);
    }
    // On an equal key the platform's entry wins.
    const Foundation::PropertyList platformState = AUAudioUnit::fullState();
    for (const auto& [key, value] : platformState.items()) state[key] = value;
    return state;
}

void Drevik_iOS_AudioUnit::setFullState(const Foundation::PropertyList& state) { restoreFullState(state); }

bool Drevik_iOS_AudioUnit::restoreFullState(const Foundation::PropertyList& state) {
    // A state that is not a dictionary is treated like one without the key.
    const auto engineState = state.is_object() ? state.find(kStateKey) : state.end();
    if (engineState == state.end()) {
        AUAudioUnit::setFullState(state);
        return true;
    }
    iAudioEngine* engine = this->engine();
    // The order matters: the text is extracted only once the value is known to be a string. The
    // base is not called on this path, even when the engine refuses.
    return engine != nullptr && engineState->is_string() &&
           engine->deserialize(SerializeWhat::FULL_STATE, engineState->get<std::string>(), SerializeWhere::AU_HOST);
}

// Document and full state are the same dictionary, so a state saved through one can be restored
// through the other.
Foundation::PropertyList Drevik_iOS_AudioUnit::fullStateForDocument() { return fullState(); }

void Drevik_iOS_AudioUnit::setFullStateForDocument(const Foundation::PropertyList& state) { setFullState(state); }

PresetDocFileManager* Drevik_iOS_AudioUnit::soundPresetLibrary() const {
    iAudioEngine* engine = this->engine();
    // A preset manager of another type gives null, which leaves the factory list empty and makes
    // loadPreset refuse.
    return engine != nullptr ? dynamic_cast<PresetDocFileManager*>(engine->soundPresetFileManager()) : nullptr;
}

std::vector<AUAudioUnitPreset> Drevik_iOS_AudioUnit::factoryPresets() {
    std::vector<AUAudioUnitPreset> presets;
    if (const PresetDocFileManager* library = soundPresetLibrary()) {
        const std::vector<PresetDocFileManager::Item> items = library->factoryPrisetListForAUHost();
        for (std::size_t index = 0; index < items.size(); ++index) {
            // The number is the position in the list, which loadPreset uses as its index.
            presets.push_back({NSInteger(index), items[index].stem()});
        }
    }
    return presets;
}

void Drevik_iOS_AudioUnit::setCurrentPreset(const std::optional<AUAudioUnitPreset>& preset) { loadPreset(preset); }

bool Drevik_iOS_AudioUnit::loadPreset(const std::optional<AUAudioUnitPreset>& preset) {
    PresetDocFileManager* library = soundPresetLibrary();
    if (!preset || library == nullptr) return false;
    // The list is fetched anew because it may have changed since the host read it. If preset 2 was
    // "Pad" and entry 2 is now "Bass", the name test refuses it instead of loading the wrong
    // sound.
    const std::vector<PresetDocFileManager::Item> items = library->factoryPrisetListForAUHost();
    // Must precede the indexing below; with an empty list every number fails here.
    if (preset->number < 0 || preset->number >= NSInteger(items.size())) return false;
    if (items[std::size_t(preset->number)].stem() != preset->name) return false;
    return library->loadFactoryPrisetForAUHost(int(preset->number));
}

}  // namespace Drevik
