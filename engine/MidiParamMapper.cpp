/*
 * Turns control changes and channel pressure into parameter values through one curve per mapping.
 * A message becomes a key, completes a pending learn, and then runs each Element indexed under its
 * status and number whose channel fits. elements_ owns the mappings by parameter id, while index_
 * holds bare pointers to them, so an entry must leave the index before its element is deleted.
 * Both maps are used under the recursive lock; the learning id and the take-over mode are atomics
 * that can change without it.
 */
#include "engine/MidiParamMapper.hpp"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/iAudioEngine.hpp"
#include "engine/NumberText.hpp"
#include "engine/ParameterManager.hpp"
#include "engine/SafeConversion.hpp"
#include "engine/TextSplit.hpp"

namespace Drevik {
namespace {

constexpr int CONTROL_CHANGE = 0xB0;
constexpr int CHANNEL_PRESSURE = 0xD0;
constexpr int FIRST_CHANNEL_MODE_CONTROLLER = 120;

using NotificationID = iAudioEngine::NotificationID;

bool isChannelMessageStatus(int status) { return status >= 0x80 && status < 0xF0; }

void notifyEngine(iAudioEngine* engine, NotificationID id, int value) {
    if (engine != nullptr) {
        engine->didChangeMidiParamMapperStatus(id, value);
    }
}

// The normalised value scaled for the pick-up comparison, so that values a float step apart
// still count as equal.
int pickUpScale(float value) { return saturatingTruncate<int>(static_cast<double>(value) * 10000.0); }

struct MappingLine {
    int id;
    MidiParamMapper::MidiKey key;
    Math::Shaper1bp curve;
};

// FAILED lines count as errors in deserialize; SKIPPED ones are well formed but name a source that
// cannot be mapped, and do not spoil its answer.
enum class LineResult { READ, SKIPPED, FAILED };

// Appends to lines only once every field has been read, so a line that fails midway leaves nothing
// behind.
LineResult readLine(std::string_view line, const ParameterManager& manager, std::vector<MappingLine>& lines) {
    const std::vector<std::string_view> fields = TextSplit::fields(line, '\t');
    if (fields.size() < 4) {
        return LineResult::FAILED;
    }
    const Parameter* parameter = manager.getParameter(std::string(fields[0]));
    if (parameter == nullptr) {
        return LineResult::FAILED;
    }
    const auto channel = NumberText::parseInt(fields[1]);
    const auto status = NumberText::parseInt(fields[2]);
    const auto number = NumberText::parseInt(fields[3]);
    if (!channel || !status || !number) {
        return LineResult::FAILED;
    }
    const MidiParamMapper::MidiKey key(*channel, *status, *number);
    if (!key.diag()) {
        return LineResult::SKIPPED;
    }
    // Only a line of exactly eight fields replaces this default curve; with any other count from
    // four up, the extra fields are ignored.
    Math::Shaper1bp curve;
    if (fields.size() == 8) {
        float values[4];
        for (int i = 0; i < 4; ++i) {
            const auto value = NumberText::parseFloat(fields[4 + i]);
            if (!value || !std::isfinite(*value)) {
                return LineResult::FAILED;
            }
            values[i] = *value;
        }
        curve = Math::Shaper1bp(values[0], values[1], values[2], values[3]);
    }
    lines.push_back({parameter->id(), key, curve});
    return LineResult::READ;
}

}  // namespace

// ---- MidiKey

bool MidiParamMapper::MidiKey::isValid(int channel, int status, int number) {
    // The low status bits must be clear because the channel is kept separately.
    if (channel < -1 || channel > 15 || (status & 0x0F) != 0 || number < 0) {
        return false;
    }
    if (status == CONTROL_CHANGE) {
        return number < FIRST_CHANNEL_MODE_CONTROLLER;
    }
    return status == CHANNEL_PRESSURE;
}

// Refused values leave the member defaults in place. Their status 0 is what removeInvalidElements
// later recognises in the index.
MidiParamMapper::MidiKey::MidiKey(int channel, int status, int number) {
    if (isValid(channel, status, number)) {
        channel_ = channel;
        status_ = status;
        number_ = number;
    }
}

// System messages, notes and controllers from 120 up all end as the invalid key, which process
// then ignores.
MidiParamMapper::MidiKey::MidiKey(const MidiMessage& message)
    : MidiKey(message.status & 0x0F, message.type(), message.type() == CONTROL_CHANGE ? message.data1 : 0) {}

// Checks the stored values again, since the setters of MidiSource write them unchecked.
bool MidiParamMapper::MidiKey::diag() const { return isValid(channel_, status_, number_); }

// ---- Element

void MidiParamMapper::Element::process(const MidiMessage& message, ParameterManager& manager, TakeOverMode mode) {
    Parameter* parameter = manager.getParameter(paramID_);
    if (parameter == nullptr) {
        return;
    }
    // Channel pressure carries its value in the first data byte, a control change in the second.
    const int raw = message.type() == CHANNEL_PRESSURE ? message.data1 : message.data2;
    const float x = static_cast<float>(raw) / 127.0f;
    float y = shaper_.formula(x);
    // The last input is a controller value, as the curve takes it: the first message starts
    // the travel where the controller stands.
    if (lastInput_ < 0.0f) {
        lastInput_ = x;
    }

    bool set = true;
    if (mode == TakeOverMode::PICK_UP) {
        switch (parameter->type()) {
            case Parameter::Type::SFLOAT:
            case Parameter::Type::UFLOAT: {
                const int current = pickUpScale(parameter->normalizedValue());
                if (current < pickUpScale(shaper_.min())) {
                    // Out of the curve's reach: move it to the nearest value the curve can give.
                    y = shaper_.min();
                } else if (current > pickUpScale(shaper_.max())) {
                    y = shaper_.max();
                } else {
                    // The whole travel since the last message counts, so a fast move cannot jump
                    // over the current value. With an identity curve, going from 0.40 to 0.55
                    // picks up a parameter at 0.50, while stopping at 0.45 leaves it alone.
                    const auto [low, high] = shaper_.minmaxInRange(lastInput_, x);
                    set = pickUpScale(low) <= current && current <= pickUpScale(high);
                }
                break;
            }
            case Parameter::Type::SINT:
            case Parameter::Type::UINT: {
                // Integer parameters are compared by concrete value: a travel from 3 to 5 picks up
                // 4. Ordering the two ends with min and max lets a falling move match as well.
                const float previous =
                    Parameter::normalizedToConcreteValue(parameter->type(), shaper_.formula(lastInput_));
                const float next = Parameter::normalizedToConcreteValue(parameter->type(), y);
                const float current = parameter->concreteValue();
                set = std::min(previous, next) <= current && current <= std::max(previous, next);
                break;
            }
            // Pick-up does not hold switches back; set stays true.
            case Parameter::Type::BOOL:
                break;
        }
    }
    if (set) {
        parameter->setNormalizedValue(y, ParameterObserver::TOKEN_MIDI_MAPPER, AutomationEventType::NO_GESTURE);
    }
    // Stored even when the parameter was left alone, and in JUMP mode too, so the next travel
    // starts where the controller really stands.
    lastInput_ = x;
}

// ---- MidiParamMapper

MidiParamMapper::MidiParamMapper(iAudioEngine* engine) : engine_(engine) {}

MidiParamMapper::~MidiParamMapper() { initialize(); }

void MidiParamMapper::process(const std::deque<MidiMessage>& midi, ParameterManager* manager) {
    // Held for the whole block, so mappings cannot change between two of its messages; the inner
    // process locks again, which the recursive mutex allows.
    std::lock_guard<Lockable> guard(*this);
    for (const MidiMessage& message : midi) {
        const int type = message.type();
        if (type == CONTROL_CHANGE || type == CHANNEL_PRESSURE) {
            process(message, manager);
        }
    }
}

void MidiParamMapper::process(const MidiMessage& message, ParameterManager* manager) {
    const MidiKey key(message);
    if (!key.diag() || manager == nullptr) {
        return;
    }
    std::lock_guard<Lockable> guard(*this);

    int learning = learningID_.load(std::memory_order_relaxed);
    // The exchange succeeds only if the id is still the one just read. If another thread stops or
    // restarts learning in between, its change wins and this message teaches nothing.
    if (learning >= 0 && learningID_.compare_exchange_strong(learning, -1, std::memory_order_relaxed)) {
        // A learn for an id that names no parameter ends without a mapping.
        if (const Parameter* parameter = manager->getParameter(learning)) {
            const float low = parameter->normalizedMinValue();
            const float high = parameter->normalizedMaxValue();
            // The midpoint makes the curve a straight line over the parameter's range: -1 to 1
            // gives a centre of 0 at input 0.5.
            newElement(learning, MidiKey(-1, key.status(), key.number()),
                       Math::Shaper1bp(low, 0.5f, low + (high - low) / 2.0f, high));
            notifyEngine(engine_, NotificationID::MIDI_MAPPING_CREATED, learning);
        }
        notifyEngine(engine_, NotificationID::MIDI_LEARN_ENDED, -1);
    }

    const TakeOverMode mode = takeOverMode();
    // Looked up after the learn has finished, so the message that taught a mapping also drives it.
    const auto [first, last] = index_.equal_range(IndexKey{key.status(), key.number()});
    for (auto entry = first; entry != last; ++entry) {
        // Compares the channel stored at indexing time, so an edited source takes effect only
        // after remapByMidiKeyChanged.
        if (entry->second.channel == -1 || entry->second.channel == key.channel()) {
            entry->second.element->process(message, *manager, mode);
        }
    }
}

void MidiParamMapper::startLearning(int id) {
    if (id < 0) {
        learningID_.store(-1, std::memory_order_relaxed);
        return;
    }
    // Stored before the notification, so a listener that asks for learningParamID at once can find
    // the new id.
    learningID_.store(id, std::memory_order_relaxed);
    notifyEngine(engine_, NotificationID::MIDI_LEARN_STARTED, id);
}

void MidiParamMapper::stopLearning() {
    // The exchange shows whether a learn was still pending. Either this call or process takes the
    // id, so one learn is not reported as ended twice.
    if (learningID_.exchange(-1, std::memory_order_relaxed) >= 0) {
        notifyEngine(engine_, NotificationID::MIDI_LEARN_ENDED, -1);
    }
}

void MidiParamMapper::index(Element* element, const MidiKey& key) {
    index_.emplace(IndexKey{key.status(), key.number()}, IndexEntry{key.channel(), element});
}

void MidiParamMapper::unindex(const Element* element) {
    // Searches by element rather than by key, because the source may have been edited since and no
    // longer tell where its entry stands.
    std::erase_if(index_, [element](const auto& entry) { return entry.second.element == element; });
}

MidiParamMapper::Element* MidiParamMapper::newElement(int id, const MidiKey& key) {
    std::lock_guard<Lockable> guard(*this);
    // A parameter has at most one mapping, so a known id is given the new source instead of a
    // second element.
    if (Element* existing = findElement(id)) {
        existing->source_ = MidiSource(key);
        remapByMidiKeyChanged(existing);
        return existing;
    }
    auto created = std::make_unique<Element>(id, key);
    Element* element = created.get();
    elements_.emplace(id, std::move(created));
    index(element, key);
    return element;
}

MidiParamMapper::Element* MidiParamMapper::newElement(int id, const MidiKey& key, const Math::Shaper1bp& curve) {
    // Taken around both steps, so the render thread cannot use the new source before its curve is
    // set.
    std::lock_guard<Lockable> guard(*this);
    Element* element = newElement(id, key);
    element->shaper_.set(curve);
    return element;
}

// The mapper keeps ownership: the pointer is good until the mapping is removed or all are cleared.
MidiParamMapper::Element* MidiParamMapper::findElement(int id) {
    std::lock_guard<Lockable> guard(*this);
    auto found = elements_.find(id);
    return found == elements_.end() ? nullptr : found->second.get();
}

int MidiParamMapper::removeElementByParamID(int id) {
    std::lock_guard<Lockable> guard(*this);
    auto found = elements_.find(id);
    if (found == elements_.end()) {
        return 0;
    }
    // Must come before the erase, which deletes the element that the index entries point to.
    unindex(found->second.get());
    elements_.erase(found);
    return 1;
}

void MidiParamMapper::remapByMidiKeyChanged(Element* element) {
    std::lock_guard<Lockable> guard(*this);
    auto owned = element == nullptr ? elements_.end() : elements_.find(element->paramID());
    // Null, or an element this mapper does not own, is ignored; matching the id alone would let a
    // foreign element into the index.
    if (owned == elements_.end() || owned->second.get() != element) {
        return;
    }
    unindex(element);
    // midiKey checks the edited values. A bad combination goes under the invalid key, where no
    // message finds it and removeInvalidElements collects it.
    index(element, element->source_.midiKey());
}

int MidiParamMapper::removeInvalidElements(const ParameterManager* manager) {
    std::lock_guard<Lockable> guard(*this);
    int removed = 0;
    for (auto element = elements_.begin(); element != elements_.end();) {
        const Element* candidate = element->second.get();
        const bool indexedUnderInvalidKey = std::any_of(index_.begin(), index_.end(), [candidate](const auto& entry) {
            // The first half of the index key is the status, and a valid key has 0xB0 or 0xD0
            // there, so 0 means invalid.
            return entry.second.element == candidate && entry.first.first == 0;
        });
        const bool invalid = indexedUnderInvalidKey || manager == nullptr ||
                             manager->getParameter(candidate->paramID()) == nullptr ||
                             !isChannelMessageStatus(candidate->source_.status());
        if (invalid) {
            unindex(candidate);
            // erase returns the following element, which is why the loop header does not advance
            // by itself.
            element = elements_.erase(element);
            ++removed;
        } else {
            ++element;
        }
    }
    return removed;
}

void MidiParamMapper::initialize() {
    std::lock_guard<Lockable> guard(*this);
    // Cleared first so that no entry outlives the element it points to.
    index_.clear();
    elements_.clear();
}

std::string MidiParamMapper::serialize(const ParameterManager* manager) const {
    std::lock_guard<const Lockable> guard(*this);
    std::string text;
    if (manager == nullptr) {
        return text;
    }
    for (const auto& [id, element] : elements_) {
        const Parameter* parameter = manager->getParameter(id);
        const MidiSource& source = element->source_;
        if (parameter == nullptr || !isChannelMessageStatus(source.status())) {
            continue;
        }
        const Math::Shaper1bp& curve = element->shaper_;
        text += parameter->serializedName();
        // Writes the source as edited, unchecked; a combination that cannot be mapped is skipped
        // when the text is read back.
        for (const int field : {source.channel(), source.status(), source.number()}) {
            text += '\t';
            text += NumberText::integer(field);
        }
        for (const float field : {curve.yL(), curve.xC(), curve.yC(), curve.yR()}) {
            text += '\t';
            text += NumberText::fixed(field);
        }
        text += '\n';
    }
    return text;
}

bool MidiParamMapper::deserialize(const std::string& text, const ParameterManager* manager) {
    if (text.empty()) {
        return false;
    }
    // Read the whole text first, so the lock that the render thread also takes is held only
    // while the mappings are replaced.
    std::vector<MappingLine> lines;
    int errors = 0;
    for (std::string_view line : TextSplit::lines(text)) {
        // Without a manager no name can be resolved, so every line counts as an error, and the old
        // mappings are still cleared below.
        if (manager == nullptr || readLine(line, *manager, lines) == LineResult::FAILED) {
            ++errors;
        }
    }

    std::lock_guard<Lockable> guard(*this);
    // Clearing and refilling share one lock, so the render thread meets either the old set or the
    // new one.
    initialize();
    for (const MappingLine& line : lines) {
        // If two lines name the same parameter, the later one wins, since newElement reuses the
        // existing mapping.
        newElement(line.id, line.key, line.curve);
    }
    const int removed = removeInvalidElements(manager);
    return errors + removed == 0;
}

}  // namespace Drevik
