/*
 * Test doubles that stand around the real engine base class and record what passes through them.
 * EngineRig renders a block through TestAudioIO, and the engine's overrides note the MIDI, clock
 * and call counts they receive while producing simple known output. For documents, TestEngine adds
 * two text parts of its own and logs the finishing hooks, and FakeDocumentLibrary keeps the
 * requests it gets. Notifications pile up in their observer until a test takes them.
 */
#include "AudioEngineFixtures.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Drevik::Test {

bool FakeDocumentLibrary::changeDirectory(const std::string& place) {
    // Recorded before the check, so refused places are listed as well. A place such as "Other:X"
    // returns false and leaves place_ as it was.
    placesAsked.push_back(place);
    if (!place.empty() && !place.starts_with("User:")) {
        return false;
    }
    // Stored before the observer is told, so an observer that asks for currentDirectory() in the
    // callback gets the new place.
    place_ = place;
    if (observer_ != nullptr) {
        observer_->didChangeDirectory(this, place_);
    }
    return true;
}

bool FakeDocumentLibrary::loadProgram(int index) {
    loadedPrograms.push_back(index);
    return true;
}

bool FakeDocumentLibrary::unpack(const boost::filesystem::path& archive) {
    unpacked.push_back(archive.string());
    return unpackSucceeds;
}

TestEngine::TestEngine(bool withLibraries) : iAudioEngine(0, 2) {
    if (withLibraries) {
        // Only the sound library reports to the engine; the mapping library has no observer, so
        // its directory changes go unannounced.
        setPresetDocFileManagers(std::make_unique<FakeDocumentLibrary>("cendrova_snd_pack", this),
                                 std::make_unique<FakeDocumentLibrary>("cendrova_midi_pack", nullptr));
    }
}

const std::deque<MidiMessage>& TestEngine::midiProcess(unsigned /*frames*/, float /*sampleRate*/,
                                                       const Clock& /*clock*/, const std::deque<MidiMessage>& midi) {
    midiProcessInput.assign(midi.begin(), midi.end());
    // Kept in a member because the result is returned by reference and must outlive the call; it
    // is valid until the next block.
    processed_ = midi;
    if (addedMessage) {
        processed_.push_back(*addedMessage);
    }
    return processed_;
}

void TestEngine::audioProcess(const ChannelInputs& /*inputs*/, const ChannelOutputs& outputs, unsigned frames,
                              float /*sampleRate*/, const Clock& clock, const std::deque<MidiMessage>& midi) {
    ++audioProcessCalls;
    audioProcessInput.assign(midi.begin(), midi.end());
    clockBpm = clock.bpm();
    clockBeatPosition = clock.beatPosition();
    // The product, 1e-41, lies below the smallest normal float (about 1.18e-38), so it is zero
    // only if the processor flushes denormals during this callback. volatile makes the
    // multiplication happen at run time instead of being folded by the compiler.
    volatile float tiny = 1.0e-38f;
    volatile float scale = 1.0e-3f;
    denormalsFlushed = tiny * scale == 0.0f;
    for (float* channel : outputs) {
        std::fill_n(channel, frames, LEVEL);
    }
}

void TestEngine::serialize(SerializeWhat what, MultiPartText& text, SerializeWhere /*where*/) const {
    if (sharesBit(what, SerializeWhat::ARPEGGIATOR)) {
        text.append("Arpeggiator", arpeggiatorText);
    }
    if (sharesBit(what, SerializeWhat::MICRO_TUNING)) {
        text.append("MicroTuning", tuningText);
    }
}

bool TestEngine::deserialize(SerializeWhat what, const MultiPartText& text, SerializeWhere /*where*/) {
    if (throwWhileReading) {
        throw std::runtime_error("unreadable part");
    }
    bool read = false;
    // An empty or absent part keeps the current text and does not count as read; the result is
    // true if at least one part was taken.
    if (sharesBit(what, SerializeWhat::ARPEGGIATOR) && !text.partText("Arpeggiator").empty()) {
        arpeggiatorText = text.partText("Arpeggiator");
        read = true;
    }
    if (sharesBit(what, SerializeWhat::MICRO_TUNING) && !text.partText("MicroTuning").empty()) {
        tuningText = text.partText("MicroTuning");
        read = true;
    }
    return read;
}

void TestEngine::onFinishedSerialize(SerializeWhat /*what*/, SerializeWhere /*where*/) {
    hooks.push_back("serialized");
}

void TestEngine::onFinishedDeserialize(SerializeWhat /*what*/, const std::string& text, SerializeWhere /*where*/) {
    hooks.push_back("deserialized");
    finishedDeserializeText = text;
}

void TestEngine::onFinishedInitialize(SerializeWhat /*what*/, SerializeWhere /*where*/) {
    hooks.push_back("initialized");
}

void TestAudioIO::didChangeParam(const Parameter* parameter, Token token, AutomationEventType /*type*/) {
    changes.emplace_back(parameter->id(), token);
}

std::vector<Notification> RecordingNotificationObserver::take() {
    // Runs first so that whatever it delivers is in received before the swap empties it.
    dispatch();
    std::vector<Notification> taken;
    taken.swap(received);
    return taken;
}

std::vector<Notification> RecordingNotificationObserver::take(std::initializer_list<NotificationID> kinds) {
    std::vector<Notification> taken;
    // take() empties the whole list, so notifications of other kinds are dropped, not kept for a
    // later call.
    for (const Notification& notification : take()) {
        if (std::find(kinds.begin(), kinds.end(), notification.first) != kinds.end()) {
            taken.push_back(notification);
        }
    }
    return taken;
}

std::vector<int> RecordingNotificationObserver::valuesOf(NotificationID id) {
    std::vector<int> values;
    for (const auto& [kind, value] : take({id})) {
        values.push_back(value);
    }
    return values;
}

EngineRig::EngineRig() {
    engine.addMidiNoteObserver(&midiObserver);
    engine.addNotificationObserver(&notifications);
}

void EngineRig::render(unsigned frames, const std::deque<MidiMessage>& midi, const SyncInformation& sync) {
    // frames must not exceed MAX_FRAMES, the size of both buffers. They start at 1.0 while the
    // engine writes 0.5, so samples that were not written stand out.
    audioIO.renderBlock({}, {left.data(), right.data()}, frames, SAMPLE_RATE, midi, sync);
}

std::vector<std::vector<int>> bytesOf(const std::vector<MidiMessage>& messages) {
    std::vector<std::vector<int>> bytes;
    for (const MidiMessage& message : messages) {
        bytes.push_back({message.status, message.data1, message.data2});
    }
    return bytes;
}

}  // namespace Drevik::Test

namespace Drevik {
// GoogleTest finds PrintTo through the namespace of the argument's type, so this has to be in
// Drevik and not in Drevik::Test.
void PrintTo(iAudioEngine::NotificationID id, std::ostream* out) { *out << static_cast<int>(id); }
}  // namespace Drevik
