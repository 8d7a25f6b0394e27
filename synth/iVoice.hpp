#ifndef DREVIK_SYNTH_IVOICE_HPP
#define DREVIK_SYNTH_IVOICE_HPP

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "dsp/VoicingType.hpp"
#include "engine/Clock.hpp"
#include "engine/MidiMessage.hpp"
#include "synth/Portamentor.hpp"

namespace Drevik {

class iInstrument;
class iSynthAudioEngine;

// One voice of the instrument: its note, its key and hold-pedal state, its glide and its
// channel buffers. The voice allocator starts, releases, renders, fades and stops it; a
// product voice supplies the sound through the abstract operations. Render thread only, apart
// from construction and the render-resource hooks.
class iVoice {
public:
    // The note a voice plays in one block: frequency after glide, pitch bend and tuning, and
    // its fractional key number 12 log2(frequency / 440) + 69.
    struct NoteInformation {
        int note = -1;
        int velocity = 0;  // 0..127
        float frequency = 0.0f;
        float key = 0.0f;
        int prevState = 0;
        int state = 0;
        int pressure = 0;
        std::uint64_t reserved = 0;
    };

    // The block-by-block state: a note-on sets NOTE_ON for the next rendered block, then
    // KEY_HELD; a release sets RELEASED for the next block, then IDLE. Whether the voice still
    // sounds is its own isActive.
    enum State : int { IDLE = 0, NOTE_ON = 1, KEY_HELD = 2, RELEASED = 3 };

    using ChannelInputs = std::vector<const float*>;
    using ChannelOutputs = std::vector<float*>;
    using MidiQueue = std::deque<MidiMessage>;

    iVoice(const iSynthAudioEngine* engine, unsigned inputs, unsigned channels);
    iVoice(const iVoice&) = delete;
    iVoice& operator=(const iVoice&) = delete;
    virtual ~iVoice();

    // ---- Driven by the voice allocator

    // Starts a note. mono and anotherKeyHeld choose the voicing (legato when the instrument's
    // mono mode is legato and another key is held); the glide starts from previousNote when the
    // portamento mode glides on every note or another key is held.
    void noteOn(iInstrument* instrument, bool mono, bool anotherKeyHeld, int previousNote, int note, int velocity,
                int pressure);
    // The key went up: with the pedal down the voice is sustained and keeps sounding, otherwise
    // it is released. Answers whether it was released.
    bool keyUp(iInstrument* instrument, int velocity, int pressure);
    // Released at once whatever the pedal says (all notes off).
    void forceRelease(iInstrument* instrument);
    // Pedal up releases a sustained voice whose key is up.
    void holdPedal(iInstrument* instrument, bool down);
    // Renders one block into the channel buffers (silence without a note), gliding once.
    void process(iInstrument* instrument, const ChannelInputs& inputs, unsigned frames, float sampleRate,
                 const Clock& clock, const MidiQueue& midi);
    // Multiplies the rendered block by a ramp from 1 towards 0.
    void fadeout(unsigned frames);
    // Silent and idle at once.
    void stop();
    // Grows the channel buffers for blocks of up to frames samples.
    void reserve(unsigned frames);

    // ---- Render-resource hooks, called by the instrument

    virtual void onAllocateRenderResources(iInstrument* instrument, float sampleRate);
    virtual void onDeallocateRenderResources(iInstrument* instrument);
    virtual void onReset(iInstrument* instrument);

    // The sound is still running.
    virtual bool isActive() const = 0;

    // ---- Queries

    const iSynthAudioEngine* engine() const { return engine_; }
    unsigned numOfInputChannels() const { return numInputs_; }
    unsigned numOfOutputChannels() const { return numOutputs_; }
    // The last rendered block of one channel.
    const float* channel(unsigned index) const { return channelBuffers_[index].data(); }
    int note() const { return note_; }
    int velocity() const { return velocity_; }
    float frequency() const { return frequency_; }
    int pressure() const { return pressure_; }
    int state() const { return state_; }
    int previousState() const { return prevState_; }
    bool isKeyHeld() const { return keyHeld_; }
    bool isPedalDown() const { return pedal_; }
    bool isSustained() const { return sustained_; }
    const Portamentor& glide() const { return *glide_; }

protected:
    // Renders one block into outputs (one buffer of frames samples per channel).
    virtual void process(iInstrument* instrument, const NoteInformation& note, const ChannelInputs& inputs,
                         const ChannelOutputs& outputs, unsigned frames, float sampleRate, const Clock& clock,
                         const MidiQueue& midi) = 0;
    // The voice is stopped at once.
    virtual void onKill() = 0;
    virtual void onNoteOn(iInstrument* instrument, VoicingType voicing, int previousNote, int note, int velocity,
                          int pressure) = 0;
    virtual void onNoteOff(iInstrument* instrument, int note, int velocity, int pressure) = 0;

private:
    void release(iInstrument* instrument, int note, int velocity, int pressure);
    void growChannels(unsigned frames);

    const iSynthAudioEngine* engine_;
    std::vector<std::vector<float>> channelBuffers_;
    ChannelOutputs channelPointers_;
    const unsigned numInputs_;
    const unsigned numOutputs_;
    int note_ = -1;
    int velocity_ = 0;
    float frequency_ = 0.0f;
    int pressure_ = 0;
    int prevState_ = IDLE;
    int state_ = IDLE;
    bool keyHeld_ = false;
    bool pedal_ = false;
    bool sustained_ = false;
    std::unique_ptr<Portamentor> glide_;
};

// Makes the voices of an instrument.
class iVoiceFactory {
public:
    virtual ~iVoiceFactory() = default;
    virtual std::shared_ptr<iVoice> createVoice(const iSynthAudioEngine* engine) const = 0;
};

}  // namespace Drevik

#endif
