/*
 * Puts a keyboard instrument's live controls, arpeggiator and documents between the host and the
 * instrument. In each block midiProcess picks one arpeggiator record, moves the swung clock on and
 * sends the MIDI through the keyboard holder and then the arpeggiator; audioProcess copies the
 * common parameters into the instrument and lets it render. audioProcess has to come after
 * midiProcess, since it uses the record and the arpeggiator step left there. New arpeggiator
 * settings are written under a mutex and cross to rendering through a triple buffer, so rendering
 * does not take the lock.
 */
#include "synth/iSynthAudioEngine.hpp"

#include <algorithm>
#include <cmath>

#include "engine/Filesystem.hpp"
#include "engine/SafeConversion.hpp"

namespace Drevik {
namespace {

using Options = Parameter::Options;

// Both the writing and the reading of documents look the part up by this text, so changing it
// makes the part in stored documents go unfound.
const std::string ARPEGGIATOR_PART = "Arpeggiator";

constexpr SerializeWhat SOUND_AND_MASTER = SerializeWhat::SOUND | SerializeWhat::MASTER;
// Keyboard hold is a live control: no document, host state or initialisation touches it.
constexpr Options LIVE_ONLY = Options::KEEP_ON_INITIALIZE | Options::NO_DESERIALIZE | Options::NO_SERIALIZE;
// A timing shift of 0.5 reaches the groove clock as 0.1.
constexpr double TIMING_SHIFT_SCALE = 0.2;

// A parameter's normalised value, clamped to 0..1.
float value(const Parameter& parameter) { return clampOrLow(parameter.normalizedValue(), 0.0f, 1.0f); }

// The nearest integer, halves away from zero.
int nearest(double x) { return static_cast<int>(std::round(x)); }

// Undoes a scale of 127 steps: 16/127 reads as 16. The clamp in value() bounds the result to
// 0..127, so casting it to unsigned is lossless.
int unsignedValue(const Parameter& parameter) { return nearest(value(parameter) * 127.0); }
// The same scale with its zero at step 64: 64/127 reads as 0, 63/127 as -1 and 66/127 as 2.
int signedValue(const Parameter& parameter) { return nearest(value(parameter) * 127.0 - 64.0); }

// Only the sound-preset library is given an observer; the other callers pass nullptr.
std::unique_ptr<PresetDocFileManager> documentLibrary(Serializer* serializer, SerializeWhat what,
                                                      const std::string& name, const std::string& extension,
                                                      PresetDocFileManager::PathConfig paths,
                                                      PresetDocFileManagerObserver* observer) {
    PresetDocFileManager::Config config;
    config.serializer = serializer;
    config.serializeWhat = what;
    config.name = name;
    config.extension = extension;
    config.pathConfig = std::move(paths);
    return PresetDocFileManager::create(config, observer);
}

// The roots go in the order factory, user, program, as in the sound-preset call, so the directory
// must stay in the middle.
PresetDocFileManager::PathConfig userOnly(const std::string& directory) { return {"", directory, ""}; }

}  // namespace

// ---- Common parameters

iSynthAudioEngine::SynthCommonParameters::Master::Master(ParameterManager* m, unsigned capacity, unsigned maxPolyphony)
    : transpose(m, 2110, "Master Transpose", "MASTER_TRANSPOSE", 0, -12, 12, Options::NONE, SerializeWhat::MASTER, 0),
      tune(m, 2111, "Master Tune", "MASTER_TUNE", 0.0f, -1.0f, 1.0f, Options::NONE, SerializeWhat::MASTER, 0),
      maxPolyphony(m, 2120, "Maximum Polyphony", "MASTER_MAX_POLYPHONY", maxPolyphony, 1, capacity, Options::NONE,
                   SerializeWhat::MASTER, 0) {}

// Both ranges are stored one below the semitones they mean; transferCommonParameters adds the 1
// back, so the default of 1 bends by 2 semitones.
iSynthAudioEngine::SynthCommonParameters::Common::PitchBendRange::PitchBendRange(ParameterManager* m)
    : negative(m, 2220, "Pitch Bend Range (-)", "COMMON_PB_NEGATIVE", 1, 0, 11, Options::NONE, SOUND_AND_MASTER, 0),
      positive(m, 2221, "Pitch Bend Range (+)", "COMMON_PB_POSITIVE", 1, 0, 11, Options::NONE, SOUND_AND_MASTER, 0) {}

// The arpeggiator switch carries only the ARPEGGIATOR bit, so it belongs with the arpeggiator
// settings and not with the sound or master parameters around it.
iSynthAudioEngine::SynthCommonParameters::Common::Common(ParameterManager* m)
    : volume(m, 2200, "Volume", "COMMON_VOLUME", 0.5f, 0.0f, 1.0f, Options::NONE, SOUND_AND_MASTER, 0),
      portamento(m, 2210, "Portamento", "COMMON_PORTAMENTO", 0.0f, 0.0f, 1.0f, Options::NONE, SOUND_AND_MASTER, 0),
      octave(m, 2211, "Octave", "COMMON_OCTAVE", 0, -2, 2, Options::NONE, SOUND_AND_MASTER, 0),
      pitchBendRange(m),
      monoMode(m, 2230, "MonoMode", "COMMON_MONOMODE", 0, 0, 2, Options::NONE, SOUND_AND_MASTER, 0),
      arpeggiator(m, 3000, "Arpeggiator", "COMMON_ARPEGGIATOR", false, Options::NONE, SerializeWhat::ARPEGGIATOR, 0),
      keyboardHold(m, 2001, "Keyboard Hold", "KEYBOARD_HOLD", false, LIVE_ONLY, SerializeWhat::NOTHING, 0) {}

iSynthAudioEngine::SynthCommonParameters::SynthCommonParameters(ParameterManager* manager, unsigned capacity,
                                                                unsigned maxPolyphony)
    : master(manager, capacity, maxPolyphony), common(manager) {}

// ---- Construction

iSynthAudioEngine::iSynthAudioEngine(unsigned inputs, unsigned outputs, const Config& config)
    : iAudioEngine(inputs, outputs) {
    setPresetDocFileManagers(
        documentLibrary(
            this, SerializeWhat::SOUND_PRESET, config.soundPresetName, config.soundPresetExtension,
            {config.soundPresetFactoryDirectory, config.soundPresetUserDirectory, config.soundPresetProgramDirectory},
            this),
        documentLibrary(this, SerializeWhat::MIDI_MAPPING, config.midiMappingName, config.midiMappingExtension,
                        userOnly(config.midiMappingUserDirectory), nullptr));
    if (!config.arpeggiatorExtension.empty()) {
        arpeggiatorDocumentFileManager_ =
            documentLibrary(this, SerializeWhat::ARPEGGIATOR, config.arpeggiatorName, config.arpeggiatorExtension,
                            userOnly(config.arpeggiatorUserDirectory), nullptr);
    }
    if (!config.microTuningExtension.empty()) {
        microtuningDocumentFileManager_ =
            documentLibrary(this, SerializeWhat::MICRO_TUNING, config.microTuningName, config.microTuningExtension,
                            userOnly(config.microTuningUserDirectory), nullptr);
    }
}

iSynthAudioEngine::~iSynthAudioEngine() = default;

void iSynthAudioEngine::onInitialize(iAudioIO* audioIO) {
    iAudioEngine::onInitialize(audioIO);
    // The new set takes over the ids; the replaced one lives on with the engine, since an earlier
    // audio unit and its queued work may still point at its parameters.
    auto parameters = std::make_unique<SynthCommonParameters>(&parameterManager(), instrument().polyphonicCapacity(),
                                                              instrument().maxPolyphony());
    // Must come before the assignment below, which would otherwise destroy the old set. The first
    // call finds no set and keeps nothing; each later one adds a set to the list.
    if (commonParameters_) replacedCommonParameters_.push_back(std::move(commonParameters_));
    commonParameters_ = std::move(parameters);
}

void iSynthAudioEngine::allocateRenderResources(float sampleRate) {
    instrument().allocateRenderResources(sampleRate, maximumFramesToRender());
}

void iSynthAudioEngine::deallocateRenderResources() { instrument().deallocateRenderResources(); }

void iSynthAudioEngine::reset() {
    iAudioEngine::reset();
    instrument().reset();
}

void iSynthAudioEngine::allNoteOff() {
    iAudioEngine::allNoteOff();
    instrument().allNoteOff();
}

// ---- Arpeggiator settings

iSynthAudioEngine::ArpeggiatorData iSynthAudioEngine::arpeggiatorData() const {
    // The returned copy is made before the guard lets go, so a caller cannot get a half-written
    // record.
    std::lock_guard guard(arpeggiatorDataMutex_);
    return arpeggiatorData_;
}

void iSynthAudioEngine::setArpeggiatorData(const ArpeggiatorData& data) {
    std::lock_guard guard(arpeggiatorDataMutex_);
    arpeggiatorData_ = data;
    // Published while the lock is still held, so that two writers cannot enter the buffer together
    // or publish in a different order from their changes to the record.
    arpeggiatorExchange_.write(arpeggiatorData_);
}

// ---- Documents

void iSynthAudioEngine::serialize(SerializeWhat what, MultiPartText& text, SerializeWhere /*where*/) const {
    if (sharesBit(what, SerializeWhat::ARPEGGIATOR)) {
        text.append(ARPEGGIATOR_PART, arpeggiatorData().serialize());
    }
    instrument().serialize(what, text);
}

bool iSynthAudioEngine::deserialize(SerializeWhat what, const MultiPartText& text, SerializeWhere where) {
    bool readPart = false;
    if (sharesBit(what, SerializeWhat::ARPEGGIATOR)) {
        const std::string& part = text.partText(ARPEGGIATOR_PART);
        if (!part.empty()) {
            // Starting from the current settings means that fields the part does not set keep
            // their present values instead of falling back to defaults.
            ArpeggiatorData data = arpeggiatorData();
            // A part that fails keeps what it read before failing.
            data.deserialize(part);
            setArpeggiatorData(data);
            readPart = true;
        }
    }
    // The instrument is called only when its micro-tuning part has text. A document holding just
    // the arpeggiator part therefore leaves the instrument alone and still answers true.
    if (sharesBit(what, SerializeWhat::MICRO_TUNING) && !text.partText(iInstrument::MICRO_TUNING_PART).empty()) {
        instrument().deserialize(what, text, where);
        readPart = true;
    }
    return readPart;
}

void iSynthAudioEngine::initialize(SerializeWhat what, SerializeWhere where) {
    if (sharesBit(what, SerializeWhat::ARPEGGIATOR)) {
        setArpeggiatorData(ArpeggiatorData{});
        // An equality, not a bit test: ARPEGGIATOR together with SOUND also resets the settings
        // above, but must go on to initialise the instrument and the base.
        if (what == SerializeWhat::ARPEGGIATOR) {
            provideNotification(NotificationID::DESERIALIZED, static_cast<int>(what));
            return;
        }
    }
    instrument().initialize(what, where);
    iAudioEngine::initialize(what, where);
}

bool iSynthAudioEngine::unpackPresetFile(const boost::filesystem::path& archive) {
    if (iAudioEngine::unpackPresetFile(archive)) {
        return true;
    }
    // The leading dot goes because the libraries' extensions are compared without one. The
    // comparison is exact, including upper and lower case.
    const std::string extension = filesystem::trimHeadDot(archive.extension().string());
    for (PresetDocFileManager* manager :
         {arpeggiatorDocumentFileManager_.get(), microtuningDocumentFileManager_.get()}) {
        // The null test covers libraries the constructor did not make. The first library that
        // matches decides the answer, even if its unpacking fails.
        if (manager != nullptr && manager->pack_file_extension() == extension) {
            return manager->unpack(archive);
        }
    }
    return false;
}

// ---- Rendering

const std::deque<MidiMessage>& iSynthAudioEngine::midiProcess(unsigned /*frames*/, float /*sampleRate*/,
                                                              const Clock& clock, const std::deque<MidiMessage>& midi) {
    // Read once and kept for the whole block, so the notes and the portamento of a step come from
    // the same record. It is set before the early return, so the pointer is valid after any call.
    blockArpeggiatorData_ = &arpeggiatorExchange_.read();
    const ArpeggiatorData& data = *blockArpeggiatorData_;
    if (commonParameters_ == nullptr) {
        return midi;
    }
    const SynthCommonParameters::Common& common = commonParameters_->common;

    // Has to run before the sixteenth-note test and the arpeggiator, which both read the clock's
    // position for this block.
    grooveClock_.process(&clock, data.swing, timingShift() * TIMING_SHIFT_SCALE);
    if (grooveClock_.isTriggered_16()) {
        provideNotification(NotificationID::GROOVE_SIXTEENTH_TICK, grooveClock_.beat16());
    }

    // Relaxed order is enough because the mode is a single number and no other data is published
    // along with it.
    keyboardHolder_.setMode(keyboardHoldMode.load(std::memory_order_relaxed));
    keyboardHolder_.activate(value(common.keyboardHold) > 0.0f);
    // The holder follows the plain clock; only the arpeggiator below gets the swung one.
    const std::deque<MidiMessage>& held = keyboardHolder_.process(midi, clock);
    MIDI::KeyboardHolder::HeldNoteChanges& changes = keyboardHolder_.changedHeldNotes();
    for (const MIDI::KeyboardHolder::HeldNoteChange& change : changes) {
        provideNotification(change.held ? NotificationID::HELD_NOTE_ON : NotificationID::HELD_NOTE_OFF, change.note);
    }
    // The list is the holder's own, taken by reference. Left uncleared, its changes could be
    // announced again in the next block.
    changes.clear();

    const bool arpeggiatorOn = value(common.arpeggiator) > 0.0f;
    // The settings are loaded before activation, so a newly switched-on arpeggiator starts with
    // this block's record. While it is off the notes still pass through process, but no settings
    // are loaded.
    if (arpeggiatorOn) {
        data.setupArpeggiator(arpeggiator_);
    }
    arpeggiator_.activate(arpeggiatorOn);
    return arpeggiator_.process(held, grooveClock_);
}

void iSynthAudioEngine::audioProcess(const ChannelInputs& inputs, const ChannelOutputs& outputs, unsigned frames,
                                     float sampleRate, const Clock& clock, const std::deque<MidiMessage>& midi) {
    // Done before rendering so that the instrument plays this block with the current parameters,
    // not those of the block before.
    transferCommonParameters();
    instrument().audioProcess(inputs, outputs, frames, sampleRate, clock, midi);
}

void iSynthAudioEngine::transferCommonParameters() {
    const CommonParameters::Master* base = masterParameters();
    // Without either parameter set the instrument simply keeps the values it was last given.
    if (commonParameters_ == nullptr || base == nullptr) {
        return;
    }
    const SynthCommonParameters::Master& master = commonParameters_->master;
    const SynthCommonParameters::Common& common = commonParameters_->common;
    iInstrument& target = instrument();

    target.setMaxPolyphony(static_cast<unsigned>(unsignedValue(master.maxPolyphony)));
    const float m = value(base->volume);
    const float k = value(common.volume);
    // Each volume is squared, which gives finer control at the quiet end: 0.5 on both gives 0.25 *
    // 0.25 = 0.0625.
    target.setVolume(m * std::fabs(m) * k * std::fabs(k));
    // An octave counts as 12 semitones: transpose 2 with octave -1 gives -10.
    target.setTranspose(signedValue(master.transpose) + 12 * signedValue(common.octave));
    // Maps 0..1 to -1..1, so 0.5 is no detuning and 0.75 is half a semitone up.
    target.setTune(value(master.tune) * 2.0f - 1.0f);
    target.setPitchBendRange(unsignedValue(common.pitchBendRange.negative) + 1,
                             unsignedValue(common.pitchBendRange.positive) + 1);

    const float portamento = value(common.portamento);
    if (value(common.arpeggiator) > 0.0f) {
        target.setPortamentoMode(iInstrument::PORTAMENTO_EVERY_NOTE);
        // The modulo brings a step number at or past the step count back inside the array.
        const ArpeggiatorData::Step& step =
            blockArpeggiatorData_->steps[arpeggiator_.currentStepNumber() % ArpeggiatorData::NUMBER_OF_STEPS];
        // The common portamento sets the amount and the step only switches it, so a step without
        // portamento jumps straight to its note.
        target.setPortamento(step.portamento ? portamento : 0.0f);
    } else {
        target.setPortamentoMode(iInstrument::PORTAMENTO_WHILE_HELD);
        target.setPortamento(portamento);
    }
    // The cast checks nothing, so the enum's values must stay equal to the parameter's 0, 1 and 2.
    target.setMonoMode(static_cast<iInstrument::monoMode_t>(unsignedValue(common.monoMode)));

    const int quality = unsignedValue(base->audioQuality);
    // Anything other than 1 or 2 falls to Eco.
    target.setAudioQuality(quality == 2 ? AudioQuality::High : quality == 1 ? AudioQuality::Normal : AudioQuality::Eco);
}

}  // namespace Drevik
