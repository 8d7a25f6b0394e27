#ifndef DREVIK_SYNTH_ISYNTHAUDIOENGINE_HPP
#define DREVIK_SYNTH_ISYNTHAUDIOENGINE_HPP

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "dsp/midi/Arpeggiator.hpp"
#include "dsp/midi/KeyboardHolder.hpp"
#include "engine/GrooveClockAdapter.hpp"
#include "engine/iAudioEngine.hpp"
#include "engine/PresetDocFileManager.hpp"
#include "engine/TripleBuffer.hpp"
#include "engine/TypedParameters.hpp"
#include "synth/ArpeggiatorData.hpp"
#include "synth/iInstrument.hpp"

namespace Drevik {

// The synthesizer layer of the engine: the common parameters of a keyboard instrument, the
// keyboard hold and the arpeggiator on the MIDI road (the arpeggiator on the swung clock), the
// arpeggiator settings with their document part, the arpeggiator and micro-tuning document
// libraries, and the transfer of the common parameters into the instrument every block.
// A product engine supplies the parameter manager and the instrument.
//
// Threads: rendering on the render thread; documents and render resources on host or main
// threads. The arpeggiator settings and the keyboard-hold mode are written on the main
// thread and read once per block by the render thread, which takes one whole, consistent copy
// and never waits.
class iSynthAudioEngine : public iAudioEngine {
public:
    using ArpeggiatorData = Drevik::ArpeggiatorData;

    // The 22 texts that name the document kinds, their extensions and places, and the sample
    // and wave-table places. An empty directory means that root does not exist.
    struct Config {
        std::string soundPresetName, soundPresetExtension;
        std::string soundPresetFactoryDirectory, soundPresetUserDirectory, soundPresetProgramDirectory;
        std::string arpeggiatorName, arpeggiatorExtension, arpeggiatorUserDirectory;
        std::string midiMappingName, midiMappingExtension, midiMappingUserDirectory;
        std::string microTuningName, microTuningExtension, microTuningUserDirectory;
        std::string sampleName, sampleExtension, sampleDirectory, sampleReserved;
        std::string waveTableName, waveTableExtension, waveTableDirectory, waveTableReserved;
    };

    // The common parameters, built on the engine's manager once the audio I/O exists.
    struct SynthCommonParameters {
        // Master settings only (host and app state).
        struct Master {
            Master(ParameterManager* manager, unsigned capacity, unsigned maxPolyphony);
            Parameter_SInt transpose;     // 2110 "MASTER_TRANSPOSE" -12..12
            Parameter_SFloat tune;        // 2111 "MASTER_TUNE" -1..1 semitone
            Parameter_UInt maxPolyphony;  // 2120 "MASTER_MAX_POLYPHONY" 1..capacity
        };
        // Sound parameters, and the arpeggiator switch and keyboard hold.
        struct Common {
            struct PitchBendRange {
                explicit PitchBendRange(ParameterManager* manager);
                Parameter_UInt negative;  // 2220 "COMMON_PB_NEGATIVE" 0..11, semitones - 1
                Parameter_UInt positive;  // 2221 "COMMON_PB_POSITIVE"
            };
            explicit Common(ParameterManager* manager);
            Parameter_UFloat volume;      // 2200 "COMMON_VOLUME"
            Parameter_UFloat portamento;  // 2210 "COMMON_PORTAMENTO"
            Parameter_SInt octave;        // 2211 "COMMON_OCTAVE" -2..2
            PitchBendRange pitchBendRange;
            Parameter_UInt monoMode;      // 2230 "COMMON_MONOMODE" 0 poly, 1 mono, 2 legato
            Parameter_Bool arpeggiator;   // 3000 "COMMON_ARPEGGIATOR", arpeggiator documents
            Parameter_Bool keyboardHold;  // 2001 "KEYBOARD_HOLD": live only, never stored
        };

        SynthCommonParameters(ParameterManager* manager, unsigned capacity, unsigned maxPolyphony);
        Master master;
        Common common;
    };

    iSynthAudioEngine(unsigned inputs, unsigned outputs, const Config& config);
    ~iSynthAudioEngine() override;

    using iAudioEngine::deserialize;
    using iAudioEngine::initialize;
    using iAudioEngine::serialize;

    // Resets the arpeggiator settings with the arpeggiator bit; exactly that bit touches
    // nothing else and only reports DESERIALIZED.
    void initialize(SerializeWhat what, SerializeWhere where) override;

    void onInitialize(iAudioIO* audioIO) override;

    bool hasTimingShift() const override { return true; }
    bool hasNoteControl() const override { return true; }
    bool hasTuning() const override { return true; }
    bool hasArpeggiator() const override { return true; }

    virtual iInstrument& instrument() = 0;
    virtual const iInstrument& instrument() const = 0;

    // None before the audio I/O initialised the engine.
    const SynthCommonParameters* commonParameters() const { return commonParameters_.get(); }
    SynthCommonParameters* commonParameters() { return commonParameters_.get(); }

    void allocateRenderResources(float sampleRate) override;
    void deallocateRenderResources() override;
    void reset() override;
    void allNoteOff() override;

    // The base's libraries first, then the arpeggiator and micro-tuning ones.
    bool unpackPresetFile(const boost::filesystem::path& archive) override;

    // Either may be none (an empty extension in the configuration).
    PresetDocFileManager* arpeggiatorDocumentFileManager() { return arpeggiatorDocumentFileManager_.get(); }
    PresetDocFileManager* microtuningDocumentFileManager() { return microtuningDocumentFileManager_.get(); }

    // The arpeggiator settings, as the arpeggiator screen reads and writes them (any thread but
    // the render thread). The render thread sees each write whole from its next block.
    ArpeggiatorData arpeggiatorData() const;
    void setArpeggiatorData(const ArpeggiatorData& data);
    // Changes the settings where they are and publishes them whole: the edit (which must not throw)
    // starts from the latest settings, so an edit made meanwhile on another thread, a document load
    // say, is never overwritten with an older copy.
    template <class Edit>
    void editArpeggiatorData(Edit&& edit) {
        std::lock_guard guard(arpeggiatorDataMutex_);
        edit(arpeggiatorData_);
        arpeggiatorExchange_.write(arpeggiatorData_);
    }

    // The arpeggiator, for the step the screen lights.
    const MIDI::Arpeggiator& arpeggiator() const { return arpeggiator_; }

    // The setting "keyboardHoldMode": 0 latch, any other value toggle.
    std::atomic<std::uint32_t> keyboardHoldMode{0};

protected:
    const std::deque<MidiMessage>& midiProcess(unsigned frames, float sampleRate, const Clock& clock,
                                               const std::deque<MidiMessage>& midi) override;
    void audioProcess(const ChannelInputs& inputs, const ChannelOutputs& outputs, unsigned frames, float sampleRate,
                      const Clock& clock, const std::deque<MidiMessage>& midi) override;
    // The "Arpeggiator" part with the arpeggiator bit, then the instrument's parts.
    void serialize(SerializeWhat what, MultiPartText& text, SerializeWhere where) const override;
    // Answers whether one of those parts was there; a part that does not read leaves the
    // document loading (a first line that is not a number fails it).
    bool deserialize(SerializeWhat what, const MultiPartText& text, SerializeWhere where) override;

private:
    // The common parameters into the instrument, at the start of every block.
    void transferCommonParameters();

    std::unique_ptr<SynthCommonParameters> commonParameters_;
    std::vector<std::unique_ptr<SynthCommonParameters>> replacedCommonParameters_;
    GrooveClockAdapter grooveClock_;
    // The main side's record, and its hand-over to the render thread.
    mutable std::mutex arpeggiatorDataMutex_;
    ArpeggiatorData arpeggiatorData_;
    TripleBuffer<ArpeggiatorData> arpeggiatorExchange_{arpeggiatorData_};
    // The record the current block runs with.
    const ArpeggiatorData* blockArpeggiatorData_ = nullptr;
    MIDI::Arpeggiator arpeggiator_{ArpeggiatorData::NUMBER_OF_STEPS};
    MIDI::KeyboardHolder keyboardHolder_;
    std::unique_ptr<PresetDocFileManager> arpeggiatorDocumentFileManager_;
    std::unique_ptr<PresetDocFileManager> microtuningDocumentFileManager_;
};

}  // namespace Drevik

#endif
