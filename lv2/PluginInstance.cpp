/*
 * Runs one hosted audio unit behind LV2's C interface. Construction builds the instrument and its
 * control ports, activate() fetches the unit's render and schedule blocks, and run() uses those
 * blocks until deactivate(). A run() call sends changed controls, walks the event sequence, and
 * cuts the audio at each transport position so that the timeline changes between two slices. It
 * also counts frames and asks the host's worker for a main-thread turn, which work() carries out;
 * two atomics link the two threads. Saved state travels as text, and a restore also brings the
 * remembered control values in line with the instrument.
 */
#include "lv2/PluginInstance.hpp"

#include <lv2/atom/util.h>
#include <lv2/midi/midi.h>
#include <lv2/time/time.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <stdexcept>

#include "lv2/Features.hpp"
#include "lv2/MainThreadTurn.hpp"
#include "lv2/PluginUris.hpp"
#include "platform/audiounit/AUParameterTree.hpp"
#include "platform/audiounit/AVAudioFormat.hpp"
#include "platform/foundation/NSThread.hpp"

namespace Drevik::Lv2 {

namespace {

using AudioUnit::AUAudioFrameCount;

// What run() asks the worker for: a turn of the main thread.
constexpr std::uint32_t TURN_REQUEST = 0x7475726e;
// About how often, in frames of audio, the main thread gets a turn (the core's timer runs at 30 Hz).
constexpr double TURNS_PER_SECOND = 100.0;
// A state larger than this is not one the instrument wrote.
constexpr std::size_t LARGEST_STATE_TEXT = std::size_t(64) << 20;

}  // namespace

// Each URI is mapped once here, so run() compares integers and never has to ask the host to map a
// string.
PluginInstance::Uris::Uris(const LV2_URID_Map& map)
    : atomObject(map.map(map.handle, LV2_ATOM__Object)),
      atomBlank(map.map(map.handle, LV2_ATOM__Blank)),
      atomFloat(map.map(map.handle, LV2_ATOM__Float)),
      atomDouble(map.map(map.handle, LV2_ATOM__Double)),
      atomInt(map.map(map.handle, LV2_ATOM__Int)),
      atomLong(map.map(map.handle, LV2_ATOM__Long)),
      atomString(map.map(map.handle, LV2_ATOM__String)),
      midiEvent(map.map(map.handle, LV2_MIDI__MidiEvent)),
      timePosition(map.map(map.handle, LV2_TIME__Position)),
      timeBar(map.map(map.handle, LV2_TIME__bar)),
      timeBarBeat(map.map(map.handle, LV2_TIME__barBeat)),
      timeBeat(map.map(map.handle, LV2_TIME__beat)),
      timeBeatUnit(map.map(map.handle, LV2_TIME__beatUnit)),
      timeBeatsPerBar(map.map(map.handle, LV2_TIME__beatsPerBar)),
      timeBeatsPerMinute(map.map(map.handle, LV2_TIME__beatsPerMinute)),
      timeFrame(map.map(map.handle, LV2_TIME__frame)),
      timeSpeed(map.map(map.handle, LV2_TIME__speed)),
      state(map.map(map.handle, STATE_URI)),
      factoryPreset(map.map(map.handle, FACTORY_PRESET_URI)) {}

// The logger is set up first, and both required features are checked before anything costly is
// made. The instrument follows, then the port tables, whose length comes from the unit's own
// parameters.
PluginInstance::PluginInstance(double sampleRate, const LV2_Feature* const* features)
    : sampleRate_(sampleRate), timeline_(sampleRate) {
    LV2_URID_Map* map = findFeature<LV2_URID_Map>(features, LV2_URID__map);
    lv2_log_logger_init(&logger_, map, findFeature<LV2_Log_Log>(features, LV2_LOG__log));
    schedule_ = findFeature<const LV2_Worker_Schedule>(features, LV2_WORKER__schedule);
    if (map == nullptr) throw std::runtime_error("the host maps no URIDs");
    if (schedule_ == nullptr) throw std::runtime_error("the host has no worker");
    // Filled only now because mapping needs the host's map, which is known to be non-null from
    // here on.
    uris_.emplace(*map);

    const Foundation::MainThreadScope mainThread;
    instrument_ = std::make_unique<Hosting::HostedInstrument>();
    Drevik_iOS_AudioUnit& unit = instrument_->audioUnit();
    const auto bus = unit.outputBusses()->objectAtIndexedSubscript(0);
    const auto format = AudioUnit::AVAudioFormat::initStandardFormatWithSampleRate(sampleRate, 2);
    Foundation::NSError error;
    if (!format || !bus->setFormat(*format, &error)) {
        // The instrument goes while this thread still plays the main thread.
        instrument_.reset();
        throw std::runtime_error("the instrument does not play at " + std::to_string(sampleRate) + " Hz");
    }
    // The same limit bounds each slice in render(), so the unit is never asked for more frames
    // than it prepared for.
    unit.setMaximumFramesToRender(MAXIMUM_FRAMES_PER_RENDER_CALL);
    ports_ = describeControlPorts(unit, instrument_->engine());
    controls_.assign(ports_.size(), nullptr);
    // NaN equals nothing, not even itself, so the first finite value of each connected port counts
    // as a change.
    appliedControls_.assign(ports_.size(), std::numeric_limits<float>::quiet_NaN());
    // One slice long: an output channel the host left unconnected is rendered into this and
    // dropped.
    spareOutput_.assign(MAXIMUM_FRAMES_PER_RENDER_CALL, 0.0f);
}

// A host may free the instance while it is still active, so playing is stopped first, while the
// instrument exists. The instrument itself is then freed with this thread as the main thread.
PluginInstance::~PluginInstance() {
    if (active_) deactivate();
    const Foundation::MainThreadScope mainThread;
    instrument_.reset();
}

// Only stores the pointer; the data is read or written in run(). An index that matches no port is
// ignored, and the lower bound is tested before the subtraction, which would otherwise wrap to a
// huge unsigned number.
void PluginInstance::connectPort(std::uint32_t index, void* data) {
    if (index == EVENT_INPUT_PORT) {
        events_ = static_cast<const LV2_Atom_Sequence*>(data);
    } else if (index == LEFT_OUTPUT_PORT || index == RIGHT_OUTPUT_PORT) {
        // Relies on the right output's index following directly after the left one's: the
        // difference is 0 or 1.
        outputs_[index - LEFT_OUTPUT_PORT] = static_cast<float*>(data);
    } else if (index >= FIRST_CONTROL_PORT && index - FIRST_CONTROL_PORT < controls_.size()) {
        controls_[index - FIRST_CONTROL_PORT] = static_cast<const float*>(data);
    }
}

void PluginInstance::activate() {
    Drevik_iOS_AudioUnit& unit = instrument_->audioUnit();
    // A fresh timeline: tempo and transport from an earlier activation are forgotten until the
    // host sends a new position.
    timeline_ = HostTimeline(sampleRate_);
    // Both blocks capture this and read timeline_ when the unit asks, so they see the position
    // that holds for the slice being rendered. deactivate() takes them out again.
    unit.setMusicalContextBlock([this](double* tempo, double* numerator, AudioUnit::NSInteger* denominator,
                                       double* beat, AudioUnit::NSInteger* toNextBeat, double* downbeat) {
        return timeline_.answerMusicalContext(tempo, numerator, denominator, beat, toNextBeat, downbeat);
    });
    unit.setTransportStateBlock(
        [this](AudioUnit::AUHostTransportStateFlags* flags, double* position, double* cycleStart, double* cycleEnd) {
            return timeline_.answerTransportState(flags, position, cycleStart, cycleEnd);
        });
    Foundation::NSError error;
    // On failure active_ is not set, so run() writes silence instead of calling blocks that were
    // never fetched.
    if (!unit.allocateRenderResourcesAndReturnError(&error)) {
        lv2_log_error(&logger_, "drevik: the instrument cannot prepare to play: %s\n",
                      error.localizedDescription.c_str());
        return;
    }
    renderBlock_ = unit.renderBlock();
    scheduleMIDI_ = unit.scheduleMIDIEventBlock();
    scheduleParameter_ = unit.scheduleParameterBlock();
    sampleTime_ = 0;
    framesSinceTurn_.store(0);
    // Every port counts as new: the host's values are the ones the sound starts with.
    std::fill(appliedControls_.begin(), appliedControls_.end(), std::numeric_limits<float>::quiet_NaN());
    active_ = true;
}

void PluginInstance::deactivate() {
    // Makes a second call harmless, and also a call after an activate() that failed.
    if (!active_) return;
    active_ = false;
    Drevik_iOS_AudioUnit& unit = instrument_->audioUnit();
    unit.deallocateRenderResources();
    unit.setMusicalContextBlock({});
    unit.setTransportStateBlock({});
}

// Renders the cycle in pieces. The events are read in order, each position ends a piece at its
// frame, and the last piece runs to the end of the cycle.
void PluginInstance::run(std::uint32_t frames) {
    if (!active_) {
        for (float* output : outputs_) {
            if (output != nullptr) std::fill_n(output, frames, 0.0f);
        }
        return;
    }
    // Comes before any rendering, so the new values are stamped with the cycle's first sample.
    applyChangedControlPorts();
    std::uint32_t rendered = 0;
    // Read field by field: some hosts hand over sequences that are not 8-byte aligned.
    const auto* sequence = reinterpret_cast<const std::uint8_t*>(events_);
    // The atom's size leaves out its own 8-byte header, so offsets below count from the sequence
    // body and the header is added again for each pointer. With no buffer connected the size is 0
    // and the loop does not start.
    const std::uint32_t size = events_ != nullptr ? events_->atom.size : 0;
    // The body's own 8 bytes come first, then 16 bytes of event header before each event's data. A
    // sequence of size 8 is empty. With one 3-byte message the size is 32: the event starts at 8,
    // its data is padded to 8 bytes, and the next offset, 32, ends the loop.
    for (std::size_t offset = sizeof(LV2_Atom_Sequence_Body); offset + sizeof(LV2_Atom_Event) <= size;) {
        LV2_Atom_Event event;
        std::memcpy(&event, sequence + sizeof(LV2_Atom) + offset, sizeof event);
        // An event that claims more data than the sequence holds ends the reading; the rest of the
        // cycle is still rendered.
        if (offset + sizeof event + event.body.size > size) break;
        // Points into the host's buffer, since the copy above holds just the event's header and
        // not the data after it.
        const auto* body =
            reinterpret_cast<const LV2_Atom*>(sequence + sizeof(LV2_Atom) + offset + offsetof(LV2_Atom_Event, body));
        offset += sizeof event + lv2_atom_pad_size(event.body.size);
        // Keeps the frame between what is already rendered and the end of the cycle, as audio
        // cannot be cut in the past. With 128 of 512 frames rendered, a position at 100 moves to
        // 128 and one at 600 to 512.
        const auto frame = std::uint32_t(std::clamp<std::int64_t>(event.time.frames, rendered, frames));
        if (event.body.type == uris_->midiEvent) {
            scheduleMidi(frame, *body);
            continue;
        }
        // Blank is the older type for an object with the same layout, which some hosts still send.
        if (event.body.type != uris_->atomObject && event.body.type != uris_->atomBlank) continue;
        // The object's id and type must be there before otype is read below.
        if (event.body.size < sizeof(LV2_Atom_Object_Body)) continue;
        const auto& object = *reinterpret_cast<const LV2_Atom_Object*>(body);
        if (object.body.otype != uris_->timePosition) continue;
        // The position holds from its frame: what comes before it renders with the last one.
        render(rendered, frame);
        rendered = frame;
        timeline_.apply(positionOf(object));
    }
    render(rendered, frames);
    requestMainThreadTurn(frames);
}

void PluginInstance::applyChangedControlPorts() {
    for (std::size_t index = 0; index < ports_.size(); ++index) {
        if (controls_[index] == nullptr) continue;
        const float value = *controls_[index];
        // The finite test is needed as well: a NaN from the host would differ from the stored
        // value in every cycle and be sent each time.
        if (value == appliedControls_[index] || !std::isfinite(value)) continue;
        appliedControls_[index] = value;
        // The 0 is the ramp length, so the value takes effect at once. What is remembered above is
        // the port's raw value; only the unit gets the converted one.
        scheduleParameter_(sampleTime_, 0, ports_[index].address, ports_[index].hostValue(value));
    }
}

// Takes one to three bytes that begin with a status byte; data that relies on an earlier message's
// status is dropped.
void PluginInstance::scheduleMidi(std::uint32_t frame, const LV2_Atom& body) {
    const auto* bytes = static_cast<const std::uint8_t*>(LV2_ATOM_BODY_CONST(&body));
    // Channel messages only: the unit takes no system messages.
    if (body.size < 1 || body.size > 3 || bytes[0] < 0x80 || bytes[0] >= 0xf0) return;
    scheduleMIDI_(sampleTime_ + frame, 0, AudioUnit::NSInteger(body.size), bytes);
}

// Gives a number of any of the four types as a double. A null atom, another type or a body too
// short for its type counts as missing. Longs beyond 2^53 lose their lowest digits.
std::optional<double> PluginInstance::numberOf(const LV2_Atom* atom) const {
    if (atom == nullptr) return std::nullopt;
    // Copied out, as a value in a sequence that is not 8-byte aligned is not either.
    auto body = [atom]<typename Number>(Number) -> std::optional<double> {
        if (atom->size < sizeof(Number)) return std::nullopt;
        Number number;
        std::memcpy(&number, LV2_ATOM_BODY_CONST(atom), sizeof number);
        return double(number);
    };
    if (atom->type == uris_->atomFloat) return body(float{});
    if (atom->type == uris_->atomDouble) return body(double{});
    if (atom->type == uris_->atomInt) return body(std::int32_t{});
    if (atom->type == uris_->atomLong) return body(std::int64_t{});
    return std::nullopt;
}

HostTimeline::Position PluginInstance::positionOf(const LV2_Atom_Object& object) const {
    const LV2_Atom *bar = nullptr, *barBeat = nullptr, *beat = nullptr, *beatUnit = nullptr, *beatsPerBar = nullptr,
                   *beatsPerMinute = nullptr, *frame = nullptr, *speed = nullptr;
    // Takes pairs of key and pointer up to the closing 0, which must stay last. A key the object
    // lacks leaves its pointer null, which numberOf() turns into an empty field.
    lv2_atom_object_get(&object, uris_->timeBar, &bar, uris_->timeBarBeat, &barBeat, uris_->timeBeat, &beat,
                        uris_->timeBeatUnit, &beatUnit, uris_->timeBeatsPerBar, &beatsPerBar, uris_->timeBeatsPerMinute,
                        &beatsPerMinute, uris_->timeFrame, &frame, uris_->timeSpeed, &speed, 0);
    HostTimeline::Position position;
    position.bar = numberOf(bar);
    position.barBeat = numberOf(barBeat);
    position.beat = numberOf(beat);
    position.beatUnit = numberOf(beatUnit);
    position.beatsPerBar = numberOf(beatsPerBar);
    position.beatsPerMinute = numberOf(beatsPerMinute);
    position.frame = numberOf(frame);
    position.speed = numberOf(speed);
    return position;
}

// Renders the frames from `from` up to `to` of the current cycle, in slices no longer than the
// unit's maximum. Equal bounds render nothing, so two positions at the same frame do no harm.
void PluginInstance::render(std::uint32_t from, std::uint32_t to) {
    while (from < to) {
        const std::uint32_t frames = std::min(to - from, MAXIMUM_FRAMES_PER_RENDER_CALL);
        AudioUnit::AudioBufferList list;
        list.mNumberBuffers = 2;
        for (std::uint32_t channel = 0; channel < 2; ++channel) {
            // The host's buffer spans the whole cycle, so the slice starts `from` samples in; the
            // spare buffer holds one slice and is overwritten from its start.
            float* output = outputs_[channel] != nullptr ? outputs_[channel] + from : spareOutput_.data();
            list.mBuffers[channel] = {1, frames * std::uint32_t(sizeof(float)), output};
        }
        // The host time is the sample time in nanoseconds, not a real clock: 24000 samples at 48
        // kHz give 500000000.
        const AudioUnit::AudioTimeStamp timestamp{
            double(sampleTime_), AudioUnit::UInt64(double(sampleTime_) / sampleRate_ * 1e9),
            AudioUnit::kAudioTimeStampSampleTimeValid | AudioUnit::kAudioTimeStampHostTimeValid};
        AudioUnit::AudioUnitRenderActionFlags flags = 0;
        // A failed slice becomes silence, and time still moves on below, so later slices keep
        // their place.
        if (renderBlock_(&flags, &timestamp, AUAudioFrameCount(frames), 0, &list, noInput_) != AudioUnit::noErr) {
            for (const AudioUnit::AudioBuffer& buffer : list.buffers()) {
                std::fill_n(static_cast<float*>(buffer.mData), frames, 0.0f);
            }
        }
        sampleTime_ += frames;
        // Only after the slice is rendered: until then the unit's questions must be answered for
        // the slice's first frame.
        timeline_.advance(frames);
        from += frames;
    }
}

// At 48 kHz the threshold is 480 frames, so with cycles of 128 the fourth one, at 512, asks. The
// pending flag is touched only past the threshold and allows one request at a time.
void PluginInstance::requestMainThreadTurn(std::uint32_t frames) {
    const std::uint64_t unturned = framesSinceTurn_.fetch_add(frames) + frames;
    if (double(unturned) < sampleRate_ / TURNS_PER_SECOND || turnPending_.exchange(true)) return;
    if (schedule_->schedule_work(schedule_->handle, sizeof TURN_REQUEST, &TURN_REQUEST) != LV2_WORKER_SUCCESS) {
        // The host took no request, so the flag is lowered for the next run() to try again. The
        // frames stay counted.
        turnPending_.store(false);
    }
}

LV2_Worker_Status PluginInstance::work() {
    // The audio rendered until now, however late the host runs the request: the turn moves the
    // main run loop's clock at least that far.
    const std::uint64_t frames = framesSinceTurn_.exchange(0);
    // Cleared before the turn: a turn that fails must not keep the next one from being asked for.
    turnPending_.store(false);
    runMainThreadTurn(audioPlace_, double(frames) / sampleRate_);
    return LV2_WORKER_SUCCESS;
}

// Stores the unit's full state as indented text. The size includes the closing NUL, as an atom
// String requires, and plain text holds no pointers or byte order, hence the two flags.
LV2_State_Status PluginInstance::save(LV2_State_Store_Function store, LV2_State_Handle handle) {
    const std::string text = instrument_->audioUnit().fullState().dump(2) + "\n";
    return store(handle, uris_->state, text.c_str(), text.size() + 1, uris_->atomString,
                 LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE);
}

// A missing key gives nothing and leaves the status alone, so the caller can tell absence from a
// value of the wrong type or size, which sets an error.
std::optional<std::string> PluginInstance::retrieveText(LV2_State_Retrieve_Function retrieve, LV2_State_Handle handle,
                                                        LV2_URID key, LV2_State_Status& status) {
    std::size_t size = 0;
    std::uint32_t type = 0, flags = 0;
    const void* value = retrieve(handle, key, &size, &type, &flags);
    if (value == nullptr) return std::nullopt;
    if (type != uris_->atomString || size > LARGEST_STATE_TEXT) {
        lv2_log_error(&logger_, "drevik: a saved state that is not the instrument's text is ignored\n");
        status = LV2_STATE_ERR_BAD_TYPE;
        return std::nullopt;
    }
    // Copied by size, as the value need not end in NUL; the NULs at its end, such as the one
    // save() counts in, are then removed.
    std::string text(static_cast<const char*>(value), size);
    while (!text.empty() && text.back() == '\0') text.pop_back();
    return text;
}

// The first preset of that name is loaded. False means either that none has the name or that
// loading it failed.
bool PluginInstance::loadFactoryPreset(const std::string& name) {
    Drevik_iOS_AudioUnit& unit = instrument_->audioUnit();
    for (const AudioUnit::AUAudioUnitPreset& preset : unit.factoryPresets()) {
        if (preset.name == name) return unit.loadPreset(preset);
    }
    return false;
}

// Tries both keys, and a problem with one does not stop the other. If both fail, the later status
// is the one returned.
LV2_State_Status PluginInstance::restore(LV2_State_Retrieve_Function retrieve, LV2_State_Handle handle) {
    const Foundation::MainThreadScope mainThread;
    LV2_State_Status status = LV2_STATE_SUCCESS;
    if (const std::optional<std::string> text = retrieveText(retrieve, handle, uris_->state, status)) {
        const Foundation::PropertyList state = Foundation::PropertyList::parse(*text, nullptr, false);
        if (Hosting::restoreSavedState(instrument_->audioUnit(), state) != Hosting::SavedStateProblem::NONE) {
            lv2_log_error(&logger_, "drevik: a saved state the instrument cannot read is ignored\n");
            status = LV2_STATE_ERR_UNKNOWN;
        }
    }
    // Read after the state, so a named factory sound wins when both are present. save() never
    // writes this key.
    if (const std::optional<std::string> name = retrieveText(retrieve, handle, uris_->factoryPreset, status)) {
        if (!loadFactoryPreset(*name)) {
            lv2_log_error(&logger_, "drevik: no factory sound \"%s\" to load\n", name->c_str());
            status = LV2_STATE_ERR_UNKNOWN;
        }
    }
    Hosting::runMainThread(0.0);
    // Last, because it reads the parameters as the steps above left them.
    treatPortsAsInstrumentValues();
    return status;
}

// Records the instrument's values, in port units, as already applied. The next run() then sends
// only ports whose value differs from the instrument's, so a matching port causes no new event. A
// later activate() clears this and sends every connected port again.
void PluginInstance::treatPortsAsInstrumentValues() {
    const auto tree = instrument_->audioUnit().parameterTree();
    for (std::size_t index = 0; index < ports_.size(); ++index) {
        if (const auto parameter = tree->parameterWithAddress(ports_[index].address)) {
            appliedControls_[index] = ports_[index].portValue(parameter->value());
        }
    }
}

// The tables are static because the host keeps the pointer after the call. An extension that is
// not offered gives null.
const void* PluginInstance::extensionData(const char* uri) {
    static const LV2_State_Interface state{
        [](LV2_Handle handle, LV2_State_Store_Function store, LV2_State_Handle storeHandle, std::uint32_t,
           const LV2_Feature* const*) {
            auto* instance = static_cast<PluginInstance*>(handle);
            return instance->guarded(LV2_STATE_ERR_UNKNOWN, [&] { return instance->save(store, storeHandle); });
        },
        [](LV2_Handle handle, LV2_State_Retrieve_Function retrieve, LV2_State_Handle retrieveHandle, std::uint32_t,
           const LV2_Feature* const*) {
            auto* instance = static_cast<PluginInstance*>(handle);
            return instance->guarded(LV2_STATE_ERR_UNKNOWN,
                                     [&] { return instance->restore(retrieve, retrieveHandle); });
        }};
    static const LV2_Worker_Interface worker{
        [](LV2_Handle handle, LV2_Worker_Respond_Function, LV2_Worker_Respond_Handle, std::uint32_t size,
           const void* data) {
            // The size is compared first, so memcmp reads only bytes that are there.
            if (size != sizeof TURN_REQUEST || std::memcmp(data, &TURN_REQUEST, size) != 0) {
                return LV2_WORKER_ERR_UNKNOWN;
            }
            auto* instance = static_cast<PluginInstance*>(handle);
            return instance->guarded(LV2_WORKER_ERR_UNKNOWN, [&] { return instance->work(); });
        },
        [](LV2_Handle, std::uint32_t, const void*) { return LV2_WORKER_SUCCESS; }, nullptr};
    if (std::strcmp(uri, LV2_STATE__interface) == 0) return &state;
    if (std::strcmp(uri, LV2_WORKER__interface) == 0) return &worker;
    return nullptr;
}

}  // namespace Drevik::Lv2
