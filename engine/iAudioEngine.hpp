#ifndef DREVIK_ENGINE_IAUDIOENGINE_HPP
#define DREVIK_ENGINE_IAUDIOENGINE_HPP

#include <atomic>
#include <boost/filesystem/path.hpp>
#include <cstdint>
#include <deque>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/Clock.hpp"
#include "engine/HandOverQueue.hpp"
#include "engine/iPresetDocFileManager.hpp"
#include "engine/MidiMessage.hpp"
#include "engine/MidiParamMapper.hpp"
#include "engine/MultiPartText.hpp"
#include "engine/ParameterManager.hpp"
#include "engine/PresetDocFileManagerObserver.hpp"
#include "engine/Serializer.hpp"
#include "engine/SyncInformation.hpp"
#include "engine/TypedParameters.hpp"

namespace Drevik {

class iAudioIO;

// The product-independent engine. It owns the musical clock, the MIDI-to-parameter mapper, the
// sound-preset and MIDI-mapping document libraries and the master parameters, runs one render
// call per host slice, reports outgoing MIDI and notifications to queues that the main thread
// drains, and is the serializer of every document and of the host state.
//
// A subclass supplies the parameter manager (parameterManager) and the sound: it overrides
// midiProcess and audioProcess, and may override allNoteOff, the render-resource calls, the
// document hooks and the capability queries. It hands the engine its document libraries with
// setPresetDocFileManagers from its constructor. A subclass that overrides one serialize or
// deserialize overload should bring the others into scope (using iAudioEngine::serialize).
//
// Threads: the render entry runs on the host's render thread; documents run on the main thread
// or host threads; settings (channels, timing shift, mute) may be written from any thread and
// are read once per block. Observers are registered at start-up, before rendering.
class iAudioEngine : public Serializer, public PresetDocFileManagerObserver {
public:
    // Engine notifications, each sent with one value.
    enum class NotificationID : std::int32_t {
        MIDI_PORTS_CHANGED = 1001,              // (not sent by the engine)
        MIDI_LEARN_STARTED = 1002,              // parameter id
        MIDI_MAPPING_CREATED = 1003,            // parameter id
        MIDI_LEARN_ENDED = 1004,                // -1
        TEMPO_CHANGED = 1005,                   // tempo x 100, truncated
        SIXTEENTH_TICK = 1006,                  // the clock's sixteenth index
        GROOVE_SIXTEENTH_TICK = 1007,           // the swung clock's sixteenth index
        SERIALIZED = 1008,                      // the content mask
        DESERIALIZED = 1009,                    // the content mask
        SOUND_PRESET_DIRECTORY_CHANGED = 1010,  // 0
        HELD_NOTE_ON = 1011,                    // note number
        HELD_NOTE_OFF = 1012,                   // note number
    };

    // Receives the engine's processed MIDI. The engine queues each block's messages on the
    // render thread; the owner calls dispatch on the main thread, which delivers them outside
    // the queue's lock.
    class MidiObserver {
    public:
        MidiObserver() : queue_(MIDI_CAPACITY) {}
        MidiObserver(const MidiObserver&) = delete;
        MidiObserver& operator=(const MidiObserver&) = delete;
        virtual ~MidiObserver() = default;

        virtual void receiveMidi(const MidiMessage& message) = 0;

        // Queues a copy of every message, in order.
        void push(const std::deque<MidiMessage>& midi) { queue_.pushAll(midi); }
        // Hands every message queued so far to receiveMidi, in order.
        void dispatch() {
            queue_.drain([this](const MidiMessage& message) { receiveMidi(message); });
        }

    private:
        static constexpr std::size_t MIDI_CAPACITY = 1024;
        HandOverQueue<MidiMessage> queue_;
    };

    // Receives engine notifications, queued on any thread and dispatched like MIDI.
    class NotificationObserver {
    public:
        NotificationObserver() : queue_(NOTIFICATION_CAPACITY) {}
        NotificationObserver(const NotificationObserver&) = delete;
        NotificationObserver& operator=(const NotificationObserver&) = delete;
        virtual ~NotificationObserver() = default;

        virtual void receiveAudioEngineNotification(NotificationID id, int value) = 0;
        virtual void push(NotificationID id, int value) { queue_.push({id, value}); }

        void dispatch() {
            queue_.drain([this](const Entry& entry) { receiveAudioEngineNotification(entry.first, entry.second); });
        }

    private:
        using Entry = std::pair<NotificationID, int>;
        static constexpr std::size_t NOTIFICATION_CAPACITY = 256;
        HandOverQueue<Entry> queue_;
    };

    struct CommonParameters {
        // The master parameters, registered on the manager they are built with.
        class Master {
        public:
            static constexpr int VOLUME_ID = 1100;
            static constexpr int ENGINE_VERSION_ID = 1180;
            static constexpr int AUDIO_QUALITY_ID = 1190;

            explicit Master(ParameterManager* manager);

            Parameter_UFloat volume;       // "Master Volume", master settings
            Parameter_UInt engineVersion;  // "Audio Engine Version" 0..100, sound documents, hidden
            Parameter_UInt audioQuality;   // "Audio Quality" 0..2 (AudioQuality), kept on initialise
        };
    };

    using ChannelInputs = std::vector<const float*>;
    using ChannelOutputs = std::vector<float*>;
    using GlobalPairs = std::vector<std::pair<std::string, std::string>>;

    iAudioEngine(unsigned numInputs, unsigned numOutputs);
    iAudioEngine(const iAudioEngine&) = delete;
    iAudioEngine& operator=(const iAudioEngine&) = delete;
    ~iAudioEngine() override;

    // ---- Documents and host state (main or host threads)

    // A sectioned text of the parts that what covers: "Global", "Parameters", "MidiMapping"
    // (with the MIDI-mapping bit) and the subclass's parts; notifies SERIALIZED.
    std::string serialize(SerializeWhat what, SerializeWhere where) override;
    // Applies the parts of text that what covers and notifies DESERIALIZED. False for an empty
    // text, a text without parts, a text none of whose parts the engine or its subclass reads,
    // or a failure while reading (what was applied before stays).
    bool deserialize(SerializeWhat what, const std::string& text, SerializeWhere where) override;
    // Covered parameters back to their defaults, all mappings gone with the MIDI-mapping bit;
    // notifies DESERIALIZED.
    void initialize(SerializeWhat what, SerializeWhere where) override;

    // The "Global" part as text, and applying one; reading answers false for an empty text.
    std::string serializeAudioEngine(SerializeWhat what, SerializeWhere where) const;
    bool deserializeAudioEngine(SerializeWhat what, const std::string& text, SerializeWhere where);

    // ---- Setting up

    // The audio I/O calls this once it exists: the engine keeps it, builds its master
    // parameters (replacing earlier ones) and calls onInitialize. A replaced set lives on with
    // the engine, its ids taken over by the new one: an earlier audio unit and its queued work
    // may still hold its parameters. A subclass that builds parameters in onInitialize
    // must keep its replaced ones alive the same way.
    void initialize_callFrom_AudioIO(iAudioIO* audioIO);
    virtual void onInitialize(iAudioIO* audioIO);

    // What the settings screen offers.
    virtual bool hasMasterVolume() const { return true; }
    virtual bool hasTempoSync() const { return true; }
    virtual bool hasTimingShift() const { return false; }
    virtual bool hasMidiInput() const { return true; }
    virtual bool hasMidiMapping() const { return true; }
    virtual bool hasNoteControl() const { return false; }
    virtual bool hasTuning() const { return false; }
    virtual bool hasArpeggiator() const { return false; }
    virtual unsigned numOfAudioEngineVersions() const { return 1; }
    virtual unsigned numOfAudioQualitySelections() const { return 3; }

    virtual ParameterManager& parameterManager() = 0;
    virtual const ParameterManager& parameterManager() const = 0;

    // The render calls' longest block; set before render resources are allocated, which size
    // every work buffer for it.
    static constexpr unsigned DEFAULT_MAXIMUM_FRAMES = 4096;
    void setMaximumFramesToRender(unsigned frames);
    unsigned maximumFramesToRender() const { return maximumFrames_.load(std::memory_order_relaxed); }

    // Host threads, never during a render call.
    virtual void allocateRenderResources(float sampleRate);
    virtual void deallocateRenderResources();
    virtual void reset();

    // A muted engine renders silence while MIDI, mappings and the clock go on.
    virtual bool isMuted() const;
    virtual void setMute(bool muted);

    // Silences every sounding note; the render entry calls it for controllers 120 and 123.
    virtual void allNoteOff();

    // Unpacks an incoming archive with the library whose pack extension is the archive's
    // (exactly, case included); false when no library claims it or unpacking failed.
    virtual bool unpackPresetFile(const boost::filesystem::path& archive);

    // The sound-preset library's place changed: notifies SOUND_PRESET_DIRECTORY_CHANGED.
    void didChangeDirectory(const iPresetDocFileManager* manager, const std::string& directory) override;

    // ---- Rendering (render thread)

    // One host slice: gathers the block's MIDI, advances the clock, runs midiProcess, the
    // mapper and audioProcess, then reports the processed MIDI. A slice of 0 frames does
    // nothing. outputs hold at least frames samples each.
    void renderBlock_callFrom_AudioIO(const ChannelInputs& inputs, const ChannelOutputs& outputs, unsigned frames,
                                      float sampleRate, const std::deque<MidiMessage>& hostMidi,
                                      const SyncInformation& sync);

    // A program change arrived in a block and waits for loadrecievedProgram.
    bool isProgramChangePending() const;
    // Main thread: loads the pending program from the sound-preset library's program list,
    // once; nothing when none is pending.
    void loadrecievedProgram();

    // ---- Queries and settings

    unsigned numOfInputChannels() const { return numInputs_; }
    unsigned numOfOutputChannels() const { return numOutputs_; }
    // Parameter 1180's value; 0 when the manager has no such parameter.
    unsigned engineVersion() const;
    // The tempo the clock ran at in the last block (20..999 BPM; 120 before any), for the screens:
    // any thread, never torn.
    double tempo() const { return blockTempo_.load(std::memory_order_relaxed); }
    iAudioIO* audioIO() const { return audioIO_.load(std::memory_order_acquire); }
    // None before the audio I/O initialised the engine.
    const CommonParameters::Master* masterParameters() const { return masterParameters_.get(); }

    MidiParamMapper& midiParamMapper() { return midiParamMapper_; }
    const MidiParamMapper& midiParamMapper() const { return midiParamMapper_; }
    // Either may be none.
    iPresetDocFileManager* soundPresetFileManager() { return soundPresetFileManager_.get(); }
    const iPresetDocFileManager* soundPresetFileManager() const { return soundPresetFileManager_.get(); }
    iPresetDocFileManager* midiMappingFileManager() { return midiMappingFileManager_.get(); }
    const iPresetDocFileManager* midiMappingFileManager() const { return midiMappingFileManager_.get(); }

    // -1..1 (clamped; NaN is ignored).
    float timingShift() const { return timingShift_.load(std::memory_order_relaxed); }
    void setTimingShift(float shift);

    // The receive channel: -1 for all (any negative value), else at most 15.
    void setMidiInChannel(int channel);
    int midiInChannel() const { return midiInChannel_.load(std::memory_order_relaxed); }
    // The channel the screens send their notes on: 0 while receiving on all channels.
    int safeMidiChannel() const;
    // 0..15, clamped.
    void setMidiOutChannel(int channel);
    int midiOutChannel() const { return midiOutChannel_.load(std::memory_order_relaxed); }

    // Any thread: queues a message from the screens for the next render call.
    void sendMidi(const MidiMessage& message);

    // Start-up only; the engine does not own them.
    void addMidiNoteObserver(MidiObserver* observer);
    void addNotificationObserver(NotificationObserver* observer);
    void provideNotification(NotificationID id, int value);
    void provideMidiMessage(const std::deque<MidiMessage>& midi);
    // The mapper's learn steps.
    void didChangeMidiParamMapperStatus(NotificationID id, int value);

protected:
    // Called from the subclass's constructor, before any audio I/O exists. Build the
    // sound-preset library with this engine as its serializer and directory observer, the
    // MIDI-mapping library with this engine as serializer and no observer; either may be none.
    void setPresetDocFileManagers(std::unique_ptr<iPresetDocFileManager> soundPresets,
                                  std::unique_ptr<iPresetDocFileManager> midiMappings);

    // The block's MIDI after the subclass's own MIDI work (hold, arpeggiator); the reference
    // must stay valid until the next call. Base: the input itself.
    virtual const std::deque<MidiMessage>& midiProcess(unsigned frames, float sampleRate, const Clock& clock,
                                                       const std::deque<MidiMessage>& midi);
    // The block's sound into outputs (frames samples per channel); midi is midiProcess's result.
    virtual void audioProcess(const ChannelInputs& inputs, const ChannelOutputs& outputs, unsigned frames,
                              float sampleRate, const Clock& clock, const std::deque<MidiMessage>& midi);

    // Document hooks. serialize adds the subclass's parts. deserialize reads them and answers
    // whether any of them was read (base: false, there are none). The finished hooks run last.
    virtual void serialize(SerializeWhat what, MultiPartText& text, SerializeWhere where) const;
    virtual bool deserialize(SerializeWhat what, const MultiPartText& text, SerializeWhere where);
    virtual void onFinishedSerialize(SerializeWhat what, SerializeWhere where);
    virtual void onFinishedDeserialize(SerializeWhat what, const std::string& text, SerializeWhere where);
    virtual void onFinishedInitialize(SerializeWhat what, SerializeWhere where);
    // The "Global" pairs: appends them, and applies one. Base: the sound-preset library's
    // preset name (documents that are not files) and place (master settings).
    virtual void serializeAudioEngine(SerializeWhat what, GlobalPairs& pairs, SerializeWhere where) const;
    virtual void deserializeAudioEngine(SerializeWhat what, const std::string& key, const std::string& value,
                                        SerializeWhere where);

private:
    friend class iAudioIO;
    static constexpr int NO_PROGRAM = -1;
    static constexpr std::size_t BLOCK_MIDI_CAPACITY = 1024;

    struct BlockEvents {
        bool allNotesOff = false;
        bool start = false;
        unsigned clockTicks = 0;
    };

    void gatherBlockMidi(const std::deque<MidiMessage>& hostMidi);
    BlockEvents scanBlockMidi();
    void stepClockBefore(const SyncInformation& sync, bool start, unsigned clockTicks);
    void stepClockAfter(unsigned frames, float sampleRate);
    void detachAudioIO_callFrom_AudioIO(iAudioIO* audioIO);

    std::set<MidiObserver*> midiObservers_;
    std::set<NotificationObserver*> notificationObservers_;
    // The received program number, NO_PROGRAM when none is pending.
    std::atomic<int> receivedProgram_{NO_PROGRAM};
    const unsigned numInputs_;
    const unsigned numOutputs_;
    std::atomic<int> midiInChannel_{-1};
    std::atomic<int> midiOutChannel_{0};
    std::atomic<iAudioIO*> audioIO_{nullptr};
    HandOverQueue<MidiMessage> screenMidi_;
    Clock clock_;
    std::atomic<double> blockTempo_{120.0};
    SyncMethod previousSyncMethod_ = SyncMethod::INTERNAL;
    std::atomic<float> timingShift_{0.0f};
    MidiParamMapper midiParamMapper_;
    std::unique_ptr<iPresetDocFileManager> soundPresetFileManager_;
    std::unique_ptr<iPresetDocFileManager> midiMappingFileManager_;
    std::atomic<bool> muted_{false};
    std::unique_ptr<CommonParameters::Master> masterParameters_;
    std::vector<std::unique_ptr<CommonParameters::Master>> replacedMasterParameters_;
    std::atomic<unsigned> maximumFrames_{DEFAULT_MAXIMUM_FRAMES};
    // The block's MIDI, refilled every render call (a deque keeps one node when cleared).
    std::deque<MidiMessage> blockMidi_;
};

}  // namespace Drevik

#endif
