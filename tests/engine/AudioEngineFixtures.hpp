#ifndef DREVIK_TESTS_ENGINE_AUDIOENGINEFIXTURES_HPP
#define DREVIK_TESTS_ENGINE_AUDIOENGINEFIXTURES_HPP

#include <deque>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/iAudioEngine.hpp"
#include "engine/iAudioIO.hpp"
#include "engine/iPresetDocFileManager.hpp"
#include "engine/ParameterManager.hpp"
#include "engine/TypedParameters.hpp"

namespace Drevik::Test {

using NotificationID = iAudioEngine::NotificationID;
using Notification = std::pair<NotificationID, int>;

// A document library that remembers what the engine asked of it. Places that start with
// "User:" exist; changing to one tells the observer, as the real library does.
class FakeDocumentLibrary : public iPresetDocFileManager {
public:
    FakeDocumentLibrary(std::string packExtension, PresetDocFileManagerObserver* observer)
        : packExtension_(std::move(packExtension)), observer_(observer) {}

    std::string presetName() const override { return presetName_; }
    void setPresetName(const std::string& name) override { presetName_ = name; }
    std::string currentDirectory() const override { return place_; }
    bool changeDirectory(const std::string& place) override;
    bool loadProgram(int index) override;
    std::string pack_file_extension() const override { return packExtension_; }
    bool unpack(const boost::filesystem::path& archive) override;

    std::string presetName_ = "Init";
    std::string place_ = "User:Bass";
    std::vector<std::string> placesAsked;
    std::vector<int> loadedPrograms;
    std::vector<std::string> unpacked;
    bool unpackSucceeds = true;

private:
    const std::string packExtension_;
    PresetDocFileManagerObserver* const observer_;
};

// A small engine of its own: a handful of parameters, a MIDI process that can add a message,
// an audio process that writes a constant and records what it was given, and two document
// parts of its own ("Arpeggiator" and "MicroTuning").
class TestEngine : public iAudioEngine {
public:
    static constexpr float LEVEL = 0.5f;

    explicit TestEngine(bool withLibraries = true);

    using iAudioEngine::deserialize;
    using iAudioEngine::serialize;

    ParameterManager& parameterManager() override { return manager; }
    const ParameterManager& parameterManager() const override { return manager; }
    void allNoteOff() override { ++allNoteOffCalls; }

    FakeDocumentLibrary* soundLibrary() { return static_cast<FakeDocumentLibrary*>(soundPresetFileManager()); }
    FakeDocumentLibrary* mappingLibrary() { return static_cast<FakeDocumentLibrary*>(midiMappingFileManager()); }

    ParameterManager manager{"Drevik", 2};
    Parameter_UFloat cutoff{
        &manager, 15110, "Cutoff", "FLT_1_CUTOFF", 0.5f, 0.0f, 1.0f, Parameter::Options::NONE, SerializeWhat::SOUND, 0};
    Parameter_SFloat pan{
        &manager, 16110, "Pan", "AMP_PAN", 0.0f, -1.0f, 1.0f, Parameter::Options::NONE, SerializeWhat::SOUND, 0};
    Parameter_UInt steps{
        &manager, 2300, "Steps", "TEST_STEPS", 64, 0, 127, Parameter::Options::NONE, SerializeWhat::SOUND, 0};
    Parameter_UInt voices{&manager, 2120, "Maximum Polyphony",      "MASTER_MAX_POLYPHONY", 8,
                          1,        24,   Parameter::Options::NONE, SerializeWhat::MASTER,  0};
    Parameter_Bool arpeggiator{&manager,
                               3000,
                               "Arpeggiator",
                               "COMMON_ARPEGGIATOR",
                               false,
                               Parameter::Options::NONE,
                               SerializeWhat::ARPEGGIATOR,
                               0};

    // Added to the processed MIDI of every block when set.
    std::optional<MidiMessage> addedMessage;
    // Recorded per call.
    int allNoteOffCalls = 0;
    int audioProcessCalls = 0;
    std::vector<MidiMessage> midiProcessInput;
    std::vector<MidiMessage> audioProcessInput;
    double clockBpm = 0.0;
    double clockBeatPosition = -1.0;
    bool denormalsFlushed = false;
    // The engine's own parts.
    std::string arpeggiatorText = "pattern 1";
    std::string tuningText;
    std::vector<std::string> hooks;
    std::string finishedDeserializeText;
    bool throwWhileReading = false;

protected:
    const std::deque<MidiMessage>& midiProcess(unsigned frames, float sampleRate, const Clock& clock,
                                               const std::deque<MidiMessage>& midi) override;
    void audioProcess(const ChannelInputs& inputs, const ChannelOutputs& outputs, unsigned frames, float sampleRate,
                      const Clock& clock, const std::deque<MidiMessage>& midi) override;
    void serialize(SerializeWhat what, MultiPartText& text, SerializeWhere where) const override;
    bool deserialize(SerializeWhat what, const MultiPartText& text, SerializeWhere where) override;
    void onFinishedSerialize(SerializeWhat what, SerializeWhere where) override;
    void onFinishedDeserialize(SerializeWhat what, const std::string& text, SerializeWhere where) override;
    void onFinishedInitialize(SerializeWhat what, SerializeWhere where) override;

private:
    std::deque<MidiMessage> processed_;
};

// The plug-in side: records the parameter changes it observes.
class TestAudioIO : public iAudioIO_for_Plugin {
public:
    explicit TestAudioIO(iAudioEngine* engine) : iAudioIO_for_Plugin(engine) { didConstructSubClass(); }

    void didChangeParam(const Parameter* parameter, Token token, AutomationEventType type) override;
    bool isPlugin() const override { return true; }
    SyncMethod syncMethod() const override { return SyncMethod::HOST; }
    void setSyncMethod(SyncMethod /*method*/) override {}
    bool canProposeBpm() const override { return false; }
    void proposeBpm(double /*bpm*/) override {}

    std::vector<std::pair<int, Token>> changes;
};

struct RecordingMidiObserver : iAudioEngine::MidiObserver {
    void receiveMidi(const MidiMessage& message) override { received.push_back(message); }
    std::vector<MidiMessage> received;
};

struct RecordingNotificationObserver : iAudioEngine::NotificationObserver {
    void receiveAudioEngineNotification(NotificationID id, int value) override { received.emplace_back(id, value); }
    // The notifications delivered so far, emptied.
    std::vector<Notification> take();
    // The same, of the given kinds only.
    std::vector<Notification> take(std::initializer_list<NotificationID> kinds);
    // Values of one kind, in order.
    std::vector<int> valuesOf(NotificationID id);
    std::vector<Notification> received;
};

// An engine with its audio I/O, two output channels and observers, driven block by block.
struct EngineRig {
    static constexpr unsigned MAX_FRAMES = 4096;
    static constexpr float SAMPLE_RATE = 44100.0f;

    EngineRig();

    void render(unsigned frames, const std::deque<MidiMessage>& midi = {}, const SyncInformation& sync = {});

    TestEngine engine;
    TestAudioIO audioIO{&engine};
    RecordingMidiObserver midiObserver;
    RecordingNotificationObserver notifications;
    std::vector<float> left = std::vector<float>(MAX_FRAMES, 1.0f);
    std::vector<float> right = std::vector<float>(MAX_FRAMES, 1.0f);
};

std::vector<std::vector<int>> bytesOf(const std::vector<MidiMessage>& messages);

}  // namespace Drevik::Test

namespace Drevik {
// Readable test output.
void PrintTo(iAudioEngine::NotificationID id, std::ostream* out);
}  // namespace Drevik

#endif
