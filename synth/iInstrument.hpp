#ifndef DREVIK_SYNTH_IINSTRUMENT_HPP
#define DREVIK_SYNTH_IINSTRUMENT_HPP

#include <array>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/AudioQuality.hpp"
#include "engine/Clock.hpp"
#include "engine/iAudioEngine.hpp"
#include "engine/MicroTuning.hpp"
#include "engine/MidiMessage.hpp"
#include "engine/MultiPartText.hpp"
#include "engine/Serializer.hpp"
#include "synth/VoiceAllocator.hpp"

namespace Drevik {

class iSynthAudioEngine;

// The polyphonic instrument the synthesizer layer feeds every render block: the MIDI state
// (pitch bend, controllers, pressure, program), the pitch settings (transpose, tune, bend
// ranges, micro-tuning), the voice settings and the output volume, over a pool of voices.
// Each block it updates the MIDI state, runs the voices and mixes them, lets the subclass add
// its stages around the mix and ramps the volume from the previous block's value.
//
// Threads: rendering and the setters run on the render thread; render resources, reset and
// documents on host or main threads, never during a render call except the micro-tuning
// table, whose writers may run at any time (each block takes one whole copy of it).
class iInstrument {
public:
    enum monoMode_t : int { MONO_MODE_POLY = 0, MONO_MODE_MONO = 1, MONO_MODE_LEGATO = 2 };
    enum PORTAMENTO_MODE : int {
        PORTAMENTO_EVERY_NOTE = 0,  // glide on every note
        PORTAMENTO_WHILE_HELD = 1,  // glide only while another key is held
    };

    using ChannelInputs = std::vector<const float*>;
    using ChannelOutputs = std::vector<float*>;
    using MidiQueue = std::deque<MidiMessage>;

    // Buffers are grown for this many frames per block unless allocation says otherwise.
    static constexpr unsigned DEFAULT_MAXIMUM_FRAMES = iAudioEngine::DEFAULT_MAXIMUM_FRAMES;

    // Makes 2 x capacity voices through factory; at most min(capacity, maxPolyphony) sound.
    iInstrument(const iSynthAudioEngine* engine, unsigned inputs, unsigned outputs, const iVoiceFactory* factory,
                unsigned capacity, unsigned maxPolyphony, float gain);
    iInstrument(const iInstrument&) = delete;
    iInstrument& operator=(const iInstrument&) = delete;
    virtual ~iInstrument();

    // ---- Settings, written by the synthesizer layer before every block

    // At most the capacity; 0 sounds nothing.
    void setMaxPolyphony(unsigned voices);
    // The previous block's volume becomes the start of the next ramp; negative counts as 0. The
    // first volume after construction, allocation or a reset starts its block flat.
    void setVolume(float volume);
    void setTranspose(int semitones) { transpose_ = semitones; }
    void setTune(float semitones) { tune_ = semitones; }
    void setPitchBendRange(int down, int up);
    void setPortamentoMode(PORTAMENTO_MODE mode) { portamentoMode_ = mode; }
    void setPortamento(float amount) { portamento_ = amount; }
    void setMonoMode(monoMode_t mode) { voiceAllocator_->setMonoMode(mode); }
    void setAudioQuality(AudioQuality quality) { audioQuality_ = quality; }

    // ---- Queries

    const iSynthAudioEngine* engine() const { return engine_; }
    unsigned numOfInputChannels() const { return numInputs_; }
    unsigned numOfOutputChannels() const { return numOutputs_; }
    AudioQuality audioQuality() const { return audioQuality_; }
    unsigned polyphonicCapacity() const { return capacity_; }
    unsigned maxPolyphony() const { return voiceAllocator_->maxPolyphony(); }
    monoMode_t monoMode() const { return static_cast<monoMode_t>(voiceAllocator_->monoMode()); }
    // Voices holding a key plus voices in their release.
    unsigned numOfActiveVoices() const { return voiceAllocator_->numOfActiveVoices(); }
    float volume() const { return volume_; }
    float gain() const { return gain_; }
    int transpose() const { return transpose_; }
    float tune() const { return tune_; }
    int pitchBendRangeDown() const { return pitchBendDown_; }
    int pitchBendRangeUp() const { return pitchBendUp_; }
    PORTAMENTO_MODE portamentoMode() const { return portamentoMode_; }
    float portamento() const { return portamento_; }
    unsigned maximumFramesToRender() const { return maximumFrames_; }

    // The last values received, from every MIDI channel.
    float pitchBend() const { return pitchBend_; }
    int controllerValue(int controller) const { return controllers_[controller & 0x7F]; }
    int channelPressure() const { return channelPressure_; }
    int polyphonicPressure(int note) const { return polyphonicPressure_[note & 0x7F]; }
    int program() const { return program_; }

    // The table the micro-tuning editor and documents change.
    MicroTuning* microTuning() { return microTuning_.get(); }
    const MicroTuning* microTuning() const { return microTuning_.get(); }

    // Render thread: the note's pitch from its micro-tuning entry (the copy taken at the start
    // of this block), transpose, tune and pitch bend; the tuned note number stays within 0..127.
    float noteNumberToHz(int note) const;

    VoiceAllocator& voiceAllocator() { return *voiceAllocator_; }
    const VoiceAllocator& voiceAllocator() const { return *voiceAllocator_; }

    // ---- Lifecycle, on host threads

    // Every voice, then the hook; buffers grow for blocks of up to maxFrames.
    void allocateRenderResources(float sampleRate, unsigned maxFrames = DEFAULT_MAXIMUM_FRAMES);
    // Every sounding voice stops at once, then every voice's hook, then the instrument's.
    void deallocateRenderResources();
    void reset();
    // Every voice holding a key is released, also under the hold pedal. On the render thread,
    // before a block (an all-notes-off message), like the voices it changes.
    void allNoteOff();

    // ---- Rendering

    // A subclass's own treatment of a block's MIDI; the base hands the queue on unchanged.
    // The engine's MIDI road does not pass through it.
    virtual const MidiQueue& midiProcess(unsigned frames, float sampleRate, const Clock& clock, const MidiQueue& midi);
    // One block into outputs, which hold frames samples each.
    void audioProcess(const ChannelInputs& inputs, const ChannelOutputs& outputs, unsigned frames, float sampleRate,
                      const Clock& clock, const MidiQueue& midi);

    // ---- Documents: the "MicroTuning" part with the micro-tuning bit

    static const std::string MICRO_TUNING_PART;

    void serialize(SerializeWhat what, MultiPartText& text) const;
    // False when the part does not read; true when what leaves it out.
    bool deserialize(SerializeWhat what, const MultiPartText& text, SerializeWhere where);
    void initialize(SerializeWhat what, SerializeWhere where);

protected:
    virtual void onAllocateRenderResources(float sampleRate);
    virtual void onDeallocateRenderResources();
    virtual void onReset();
    // Before the voices run.
    virtual void preVoiceProcess(const ChannelInputs& inputs, unsigned frames, float sampleRate, const Clock& clock,
                                 const MidiQueue& midi);
    // After the voices, from their mix into outputs. Base: the mix copied channel by channel
    // (a single mix channel to every output), nothing when the counts do not fit.
    virtual void audioProcess(const ChannelInputs& inputs, const ChannelOutputs& mix, const ChannelOutputs& outputs,
                              unsigned frames, float sampleRate, const Clock& clock, const MidiQueue& midi);
    // After the volume. Base: every sample clipped to -1..1.
    virtual void postVolumeProcess(const ChannelOutputs& outputs, unsigned frames, float sampleRate, const Clock& clock,
                                   const MidiQueue& midi);

private:
    void updateMidiState(const MidiQueue& midi);
    void applyVolume(const ChannelOutputs& outputs, unsigned frames);

    const iSynthAudioEngine* engine_;
    std::unique_ptr<VoiceAllocator> voiceAllocator_;
    const unsigned numInputs_;
    const unsigned numOutputs_;
    const unsigned capacity_;
    float pitchBend_ = 0.0f;
    std::array<int, 128> controllers_{};
    int channelPressure_ = 0;
    std::array<int, 128> polyphonicPressure_{};
    int program_ = 0;
    const float gain_;
    float volume_ = 0.5f;
    float previousVolume_ = 0.5f;
    bool volumeJumps_ = true;
    int transpose_ = 0;
    float tune_ = 0.0f;
    int pitchBendDown_ = 2;
    int pitchBendUp_ = 2;
    PORTAMENTO_MODE portamentoMode_ = PORTAMENTO_WHILE_HELD;
    float portamento_ = 0.0f;
    AudioQuality audioQuality_ = AudioQuality::Normal;
    std::unique_ptr<MicroTuning> microTuning_;
    // The render thread's copy of the table, taken at the start of every block.
    MicroTuning::Table tuning_{};
    unsigned maximumFrames_ = DEFAULT_MAXIMUM_FRAMES;
    // The mix buffers as channel pointers, refreshed every block.
    ChannelOutputs mixPointers_;
};

}  // namespace Drevik

#endif
