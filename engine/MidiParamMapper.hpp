#ifndef DREVIK_ENGINE_MIDIPARAMMAPPER_HPP
#define DREVIK_ENGINE_MIDIPARAMMAPPER_HPP

#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/Lockable.hpp"
#include "engine/math/Shaper1bp.hpp"
#include "engine/MidiMessage.hpp"

namespace Drevik {

class iAudioEngine;
class ParameterManager;

// Lets MIDI controllers drive parameters. Each mapping (an Element) ties one parameter to one
// source, a control change 0..119 or channel pressure on one channel or on every channel (-1),
// and bends the controller's value through a response curve before setting the parameter.
// Mappings come from MIDI learn, the mapping screen and the "MidiMapping" document part:
//
//     <serialised name> TAB <channel> TAB <status> TAB <number> TAB <yL> TAB <xC> TAB <yC> TAB <yR>
//
// process runs on the render thread; every operation that changes mappings may run on another
// thread and holds the mapper's recursive lock while it does (lock order: the mapper, then the
// parameters it sets). Observers of those parameters must not change mappings.
class MidiParamMapper : private Lockable {
public:
    enum class TakeOverMode : std::int32_t {
        JUMP = 0,     // every mapped message sets the parameter
        PICK_UP = 1,  // the controller must first reach the parameter's current value
    };

    // A mappable source. Controllers 120..127 are channel-mode messages and never mappable.
    class MidiKey {
    public:
        // The invalid key: channel -1, status 0, number 0.
        MidiKey() = default;
        // A control change (status 0xB0, number 0..119) or channel pressure (0xD0) on channel
        // 0..15 or -1 for any; anything else gives the invalid key.
        MidiKey(int channel, int status, int number);
        // The key of a message on its own channel: number = data1 for a control change, else 0.
        explicit MidiKey(const MidiMessage& message);
        virtual ~MidiKey() = default;
        MidiKey(const MidiKey&) = default;
        MidiKey& operator=(const MidiKey&) = default;

        bool diag() const;
        int channel() const { return channel_; }
        int status() const { return status_; }
        int number() const { return number_; }

        friend bool operator==(const MidiKey& a, const MidiKey& b) {
            return a.channel_ == b.channel_ && a.status_ == b.status_ && a.number_ == b.number_;
        }

    protected:
        struct AsGiven {};
        MidiKey(AsGiven, int channel, int status, int number) : channel_(channel), status_(status), number_(number) {}
        static bool isValid(int channel, int status, int number);

        int channel_ = -1;
        int status_ = 0;
        int number_ = 0;
    };

    // The source of a mapping as the mapping screen edits it: the values are kept as given.
    // After editing, remapByMidiKeyChanged puts the mapping under its new key.
    class MidiSource : public MidiKey {
    public:
        explicit MidiSource(const MidiKey& key) : MidiKey(AsGiven{}, key.channel(), key.status(), key.number()) {}

        // The stored values as a key, the invalid key when they do not make one.
        MidiKey midiKey() const { return MidiKey(channel_, status_, number_); }

        void setChannel(int channel) { channel_ = channel; }
        void setStatus(int status) { status_ = status; }
        void setNumber(int number) { number_ = number; }
    };

    // One mapping: a parameter id, its source, its curve and the controller's previous value.
    class Element {
    public:
        Element(int paramID, const MidiKey& key) : paramID_(paramID), source_(key) {}
        virtual ~Element() = default;
        Element(const Element&) = delete;
        Element& operator=(const Element&) = delete;

        int paramID() const { return paramID_; }
        MidiSource& midiSource() { return source_; }
        const MidiSource& midiSource() const { return source_; }
        Math::Shaper1bp& shaper() { return shaper_; }
        const Math::Shaper1bp& shaper() const { return shaper_; }
        // The controller's previous normalised value; -1 before the first message.
        float lastInput() const { return lastInput_; }

    private:
        friend class MidiParamMapper;
        void process(const MidiMessage& message, ParameterManager& manager, TakeOverMode mode);

        const int paramID_;
        MidiSource source_;
        Math::Shaper1bp shaper_;
        float lastInput_ = -1.0f;
    };

    // engine (or none) receives the learn notifications.
    explicit MidiParamMapper(iAudioEngine* engine);
    MidiParamMapper(const MidiParamMapper&) = delete;
    MidiParamMapper& operator=(const MidiParamMapper&) = delete;
    ~MidiParamMapper();

    // Render thread: every control change and channel pressure of the block, in order.
    void process(const std::deque<MidiMessage>& midi, ParameterManager* manager);
    // One message: completes a pending learn, then drives every mapping of its key.
    void process(const MidiMessage& message, ParameterManager* manager);

    // Learning maps the next mappable message to parameter id (on any channel, over the
    // parameter's own range) and then stops. A negative id stops learning without a word.
    void startLearning(int id);
    void stopLearning();
    // The parameter being learnt, -1 when not learning.
    int learningParamID() const { return learningID_.load(std::memory_order_relaxed); }

    void setTakeOverMode(TakeOverMode mode) { takeOverMode_.store(mode, std::memory_order_relaxed); }
    TakeOverMode takeOverMode() const { return takeOverMode_.load(std::memory_order_relaxed); }

    // The mapping of parameter id, given key as its source; an existing mapping keeps its
    // curve and previous value, a new one gets the identity curve. The curve form then sets
    // the curve.
    Element* newElement(int id, const MidiKey& key);
    Element* newElement(int id, const MidiKey& key, const Math::Shaper1bp& curve);
    Element* findElement(int id);
    // Deletes the mapping of that parameter; answers how many were deleted (0 or 1).
    int removeElementByParamID(int id);
    // Re-indexes element under its source's current key.
    void remapByMidiKeyChanged(Element* element);
    // Deletes every mapping that is indexed under the invalid key, whose parameter the manager
    // lacks or whose source is not a channel message; answers how many.
    int removeInvalidElements(const ParameterManager* manager);
    // Deletes every mapping; the learning state and the take-over mode stay.
    void initialize();

    // The "MidiMapping" part: one line per mapping, in parameter id order.
    std::string serialize(const ParameterManager* manager) const;
    // Replaces every mapping by those of text. Unreadable lines are counted and skipped, lines
    // with a key that cannot be mapped are skipped silently; true when nothing was counted and
    // no mapping had to be removed afterwards. An empty text answers false and changes nothing.
    bool deserialize(const std::string& text, const ParameterManager* manager);

private:
    // The index is ordered by (status, number); the channel a mapping was indexed under is
    // matched on lookup, -1 answering every channel.
    using IndexKey = std::pair<int, int>;
    struct IndexEntry {
        int channel;
        Element* element;
    };

    void index(Element* element, const MidiKey& key);
    void unindex(const Element* element);

    iAudioEngine* const engine_;
    std::map<int, std::unique_ptr<Element>> elements_;
    std::multimap<IndexKey, IndexEntry> index_;
    std::atomic<int> learningID_{-1};
    std::atomic<TakeOverMode> takeOverMode_{TakeOverMode::JUMP};
};

}  // namespace Drevik

#endif
