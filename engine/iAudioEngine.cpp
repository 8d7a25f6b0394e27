/*
 * Renders audio block by block: host MIDI and queued screen MIDI are merged, scanned for clock,
 * start, note-off and program events, then passed through midiProcess, the parameter mapper and
 * audioProcess. The clock is stepped before this work and again after it, under the same sync
 * method. Settings and the pending program cross threads as atomics, while screen messages and
 * observer reports cross in queues. Rendering merely notes a program change; loadrecievedProgram
 * picks it up later.
 */
#include "engine/iAudioEngine.hpp"

#include <algorithm>
#include <cmath>

#include "engine/Filesystem.hpp"
#include "engine/iAudioIO.hpp"
#include "engine/SafeConversion.hpp"
#include "engine/ScopedFlushDenormals.hpp"

namespace Drevik {
namespace {

using Options = Parameter::Options;

constexpr int CONTROL_CHANGE = 0xB0;
constexpr int PROGRAM_CHANGE = 0xC0;
constexpr int SYSTEM = 0xF0;
constexpr int TIMING_CLOCK = 0xF8;
constexpr int START = 0xFA;
// These two are controller numbers, compared with data1 of a control change, unlike the status
// values above.
constexpr int ALL_SOUND_OFF = 120;
constexpr int ALL_NOTES_OFF = 123;
constexpr double MIN_TEMPO = 20.0;
constexpr double MAX_TEMPO = 999.0;

}  // namespace

iAudioEngine::CommonParameters::Master::Master(ParameterManager* manager)
    : volume(manager, VOLUME_ID, "Master Volume", "MASTER_VOLUME", 0.75f, 0.0f, 1.0f, Options::NONE,
             SerializeWhat::MASTER, 0),
      engineVersion(manager, ENGINE_VERSION_ID, "Audio Engine Version", "AUDIO_ENGINE_VERSION", 0, 0, 100,
                    Options::HIDDEN_FROM_HOST, SerializeWhat::SOUND, 0),
      audioQuality(manager, AUDIO_QUALITY_ID, "Audio Quality", "MASTER_AUDIO_QUALITY", 1, 0, 2,
                   Options::HIDDEN_FROM_HOST | Options::KEEP_ON_INITIALIZE, SerializeWhat::MASTER, 0) {}

iAudioEngine::iAudioEngine(unsigned numInputs, unsigned numOutputs)
    : numInputs_(numInputs), numOutputs_(numOutputs), screenMidi_(BLOCK_MIDI_CAPACITY), midiParamMapper_(this) {}

iAudioEngine::~iAudioEngine() {
    // The audio I/O keeps a pointer back to this engine, so it is cleared here before the engine's
    // memory goes away.
    if (iAudioIO* audioIO = this->audioIO()) {
        audioIO->engine_.store(nullptr, std::memory_order_release);
    }
}

void iAudioEngine::setPresetDocFileManagers(std::unique_ptr<iPresetDocFileManager> soundPresets,
                                            std::unique_ptr<iPresetDocFileManager> midiMappings) {
    soundPresetFileManager_ = std::move(soundPresets);
    midiMappingFileManager_ = std::move(midiMappings);
}

// ---- Setting up

void iAudioEngine::initialize_callFrom_AudioIO(iAudioIO* audioIO) {
    // Stored before onInitialize runs, so that a subclass can already reach the I/O through
    // audioIO().
    audioIO_.store(audioIO, std::memory_order_release);
    // The new set takes over the ids; the old one stays alive.
    auto master = std::make_unique<CommonParameters::Master>(&parameterManager());
    if (masterParameters_ != nullptr) {
        replacedMasterParameters_.push_back(std::move(masterParameters_));
    }
    masterParameters_ = std::move(master);
    onInitialize(audioIO);
}

void iAudioEngine::detachAudioIO_callFrom_AudioIO(iAudioIO* audioIO) {
    iAudioIO* expected = audioIO;
    // Clears the pointer only if it still names the caller. If a second I/O has initialised the
    // engine in the meantime, the late detach of the first leaves the second in place.
    audioIO_.compare_exchange_strong(expected, nullptr, std::memory_order_acq_rel);
}

void iAudioEngine::onInitialize(iAudioIO* /*audioIO*/) {}

void iAudioEngine::setMaximumFramesToRender(unsigned frames) {
    // At least 1, so that buffers sized by this value never get a length of zero.
    maximumFrames_.store(std::max(frames, 1u), std::memory_order_relaxed);
}

void iAudioEngine::allocateRenderResources(float /*sampleRate*/) {}

void iAudioEngine::deallocateRenderResources() {}

void iAudioEngine::reset() {}

// Relaxed order is enough, since the flag stands alone and publishes no other data.
bool iAudioEngine::isMuted() const { return muted_.load(std::memory_order_relaxed); }

void iAudioEngine::setMute(bool muted) { muted_.store(muted, std::memory_order_relaxed); }

void iAudioEngine::allNoteOff() {}

// ---- Queries and settings

unsigned iAudioEngine::engineVersion() const {
    const Parameter* version = parameterManager().getParameter(CommonParameters::Master::ENGINE_VERSION_ID);
    return version == nullptr ? 0 : saturatingTruncate<unsigned>(version->concreteValue());
}

void iAudioEngine::setTimingShift(float shift) {
    // NaN has to be caught first because clamp compares with less-than, which is false for NaN,
    // and would let it through.
    if (!std::isnan(shift)) {
        timingShift_.store(std::clamp(shift, -1.0f, 1.0f), std::memory_order_relaxed);
    }
}

void iAudioEngine::setMidiInChannel(int channel) {
    // For example, -5 becomes -1 (all channels) and 20 becomes 15.
    midiInChannel_.store(channel < 0 ? -1 : std::min(channel, 15), std::memory_order_relaxed);
}

int iAudioEngine::safeMidiChannel() const {
    const int channel = midiInChannel();
    return channel < 0 ? 0 : channel;
}

void iAudioEngine::setMidiOutChannel(int channel) {
    midiOutChannel_.store(std::clamp(channel, 0, 15), std::memory_order_relaxed);
}

void iAudioEngine::sendMidi(const MidiMessage& message) { screenMidi_.push(message); }

void iAudioEngine::addMidiNoteObserver(MidiObserver* observer) {
    if (observer != nullptr) {
        // The set ignores a pointer it already holds, so registering twice does not deliver twice.
        midiObservers_.insert(observer);
    }
}

void iAudioEngine::addNotificationObserver(NotificationObserver* observer) {
    if (observer != nullptr) {
        notificationObservers_.insert(observer);
    }
}

void iAudioEngine::provideNotification(NotificationID id, int value) {
    for (NotificationObserver* observer : notificationObservers_) {
        observer->push(id, value);
    }
}

void iAudioEngine::provideMidiMessage(const std::deque<MidiMessage>& midi) {
    if (midi.empty()) {
        return;
    }
    for (MidiObserver* observer : midiObservers_) {
        observer->push(midi);
    }
}

void iAudioEngine::didChangeMidiParamMapperStatus(NotificationID id, int value) { provideNotification(id, value); }

// ---- Documents on the libraries

bool iAudioEngine::unpackPresetFile(const boost::filesystem::path& archive) {
    const std::string extension = filesystem::trimHeadDot(archive.extension().string());
    for (iPresetDocFileManager* manager : {soundPresetFileManager_.get(), midiMappingFileManager_.get()}) {
        // The first library with a matching extension decides: if its unpack fails, the other one
        // is not tried.
        if (manager != nullptr && manager->pack_file_extension() == extension) {
            return manager->unpack(archive);
        }
    }
    return false;
}

void iAudioEngine::didChangeDirectory(const iPresetDocFileManager* manager, const std::string& /*directory*/) {
    // Without the null test, a null manager would equal an absent sound library and send a
    // notification for nothing.
    if (manager != nullptr && manager == soundPresetFileManager_.get()) {
        provideNotification(NotificationID::SOUND_PRESET_DIRECTORY_CHANGED, 0);
    }
}

bool iAudioEngine::isProgramChangePending() const {
    return receivedProgram_.load(std::memory_order_acquire) != NO_PROGRAM;
}

void iAudioEngine::loadrecievedProgram() {
    // Taking the number and clearing it are one atomic step, so a program change arriving just
    // afterwards stays pending for the next call instead of being wiped.
    const int program = receivedProgram_.exchange(NO_PROGRAM, std::memory_order_acq_rel);
    if (program != NO_PROGRAM && soundPresetFileManager_ != nullptr) {
        soundPresetFileManager_->loadProgram(program & 0x7F);
    }
}

// ---- Rendering

const std::deque<MidiMessage>& iAudioEngine::midiProcess(unsigned /*frames*/, float /*sampleRate*/,
                                                         const Clock& /*clock*/, const std::deque<MidiMessage>& midi) {
    return midi;
}

void iAudioEngine::audioProcess(const ChannelInputs& /*inputs*/, const ChannelOutputs& /*outputs*/, unsigned /*frames*/,
                                float /*sampleRate*/, const Clock& /*clock*/, const std::deque<MidiMessage>& /*midi*/) {
}

void iAudioEngine::renderBlock_callFrom_AudioIO(const ChannelInputs& inputs, const ChannelOutputs& outputs,
                                                unsigned frames, float sampleRate,
                                                const std::deque<MidiMessage>& hostMidi, const SyncInformation& sync) {
    // Returning before the MIDI is gathered leaves the screens' messages queued for the next
    // block.
    if (frames == 0) {
        return;
    }
    const ScopedFlushDenormals flushDenormals;

    gatherBlockMidi(hostMidi);
    const BlockEvents events = scanBlockMidi();
    // Runs before midiProcess and audioProcess. The controller message itself stays in the block,
    // so the subclass still sees it.
    if (events.allNotesOff) {
        allNoteOff();
    }

    stepClockBefore(sync, events.start, events.clockTicks);
    blockTempo_.store(clock_.bpm(), std::memory_order_relaxed);
    if (clock_.isTriggered_16()) {
        provideNotification(NotificationID::SIXTEENTH_TICK, clock_.beat16());
    }
    if (clock_.isTempoChanged()) {
        // 120.5 BPM is sent as 12050.
        provideNotification(NotificationID::TEMPO_CHANGED, saturatingTruncate<int>(clock_.bpm() * 100.0));
    }

    // The result may be blockMidi_ itself, so that deque must stay unchanged until the observers
    // have been served below.
    const std::deque<MidiMessage>& processed = midiProcess(frames, sampleRate, clock_, blockMidi_);
    // Mapped controllers are handled before audioProcess so that their parameter changes can
    // already count in this block.
    midiParamMapper_.process(processed, &parameterManager());
    audioProcess(inputs, outputs, frames, sampleRate, clock_, processed);
    // Silence is written over the finished sound, so a muted subclass keeps its voices and effects
    // moving.
    if (isMuted()) {
        for (float* channel : outputs) {
            if (channel != nullptr) {
                std::fill_n(channel, frames, 0.0f);
            }
        }
    }
    provideMidiMessage(processed);
    stepClockAfter(frames, sampleRate);
}

// The host's messages on the receive channel (system messages always), then the screens'.
void iAudioEngine::gatherBlockMidi(const std::deque<MidiMessage>& hostMidi) {
    blockMidi_.clear();
    const int channel = midiInChannel();
    for (const MidiMessage& message : hostMidi) {
        // With channel 2, status 0x92 passes and 0x90 does not. System messages need their own
        // test because their low four bits are no channel: 0xF8 would otherwise count as channel
        // 8.
        if (channel < 0 || message.status >= SYSTEM || (message.status & 0x0F) == channel) {
            blockMidi_.push_back(message);
        }
    }
    // Screen messages skip the channel filter and follow the host's, whatever their timing.
    screenMidi_.drain([this](const MidiMessage& message) { blockMidi_.push_back(message); });
}

iAudioEngine::BlockEvents iAudioEngine::scanBlockMidi() {
    BlockEvents events;
    for (const MidiMessage& message : blockMidi_) {
        const int type = message.type();
        // Values above 0xF7 are MIDI's real-time messages; of these, just clock and start matter
        // here.
        if (type > 0xF7) {
            events.clockTicks += type == TIMING_CLOCK ? 1 : 0;
            events.start = events.start || type == START;
        } else if (type == CONTROL_CHANGE) {
            events.allNotesOff = events.allNotesOff || message.data1 == ALL_SOUND_OFF || message.data1 == ALL_NOTES_OFF;
        } else if (type == PROGRAM_CHANGE) {
            // With several program changes in one block, the last one wins. Loading is left to
            // loadrecievedProgram, off the render thread.
            receivedProgram_.store(message.data1 & 0x7F, std::memory_order_release);
        }
    }
    return events;
}

void iAudioEngine::stepClockBefore(const SyncInformation& sync, bool start, unsigned clockTicks) {
    // A NaN tempo keeps the clock's present one; clamp would not stop it.
    const double given = std::isnan(sync.tempo) ? clock_.bpm() : sync.tempo;
    const double tempo = std::clamp(given, MIN_TEMPO, MAX_TEMPO);
    // Leaving host sync also restarts the clock, which until then followed the host's position.
    // Under host sync the flag is not used.
    const bool restart = start || isHostSync(previousSyncMethod_);
    const TimeSignature fourFour;
    if (isHostSync(sync.method)) {
        clock_.hostSync_pre(sync.timeSignature, tempo, sync.beatPosition, sync.downbeatPosition);
    } else if (sync.method == SyncMethod::MIDI) {
        clock_.midiSync_pre(fourFour, tempo, restart, clockTicks);
    } else {
        clock_.internalSync_pre(fourFour, tempo, restart);
    }
    // Updated only after restart has been worked out from the old value. stepClockAfter then reads
    // it, so both halves of a block use the same method.
    previousSyncMethod_ = sync.method;
}

void iAudioEngine::stepClockAfter(unsigned frames, float sampleRate) {
    // Must match the branch taken in stepClockBefore, hence the stored method.
    if (isHostSync(previousSyncMethod_)) {
        clock_.hostSync_post(frames, sampleRate);
    } else if (previousSyncMethod_ == SyncMethod::MIDI) {
        clock_.midiSync_post(frames, sampleRate);
    } else {
        clock_.internalSync_post(frames, sampleRate);
    }
}

}  // namespace Drevik
