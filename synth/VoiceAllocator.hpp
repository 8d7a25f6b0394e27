#ifndef DREVIK_SYNTH_VOICEALLOCATOR_HPP
#define DREVIK_SYNTH_VOICEALLOCATOR_HPP

#include <boost/container/flat_set.hpp>
#include <deque>
#include <memory>
#include <vector>

#include "engine/Clock.hpp"
#include "engine/MidiMessage.hpp"
#include "synth/iVoice.hpp"

namespace Drevik {

class iInstrument;

// The instrument's pool of voices: twice the capacity, so a stolen voice can fade out over one
// block while a fresh one takes the new note. It turns note-on, note-off and hold-pedal
// messages into voice assignments (poly with stealing of the oldest voice, mono and legato
// that fall back to the lowest held key), renders the voices and mixes them. Every voice sits
// in exactly one of four lists: key held (in note-on order), release, fade (stolen, faded
// in the next block) and free. The lists are sized for every voice up front, so nothing is
// allocated while rendering. Render thread only, apart from construction.
class VoiceAllocator {
public:
    using ChannelInputs = iVoice::ChannelInputs;
    using MidiQueue = iVoice::MidiQueue;
    using VoiceList = std::vector<iVoice*>;
    // Note numbers of messages are 0..255; the set reserves them all.
    using HeldNotes = boost::container::flat_set<int>;

    // channels: the mix channels when there are no voices (a capacity of 0); otherwise the
    // first voice's channel count.
    VoiceAllocator(const iSynthAudioEngine* engine, const iVoiceFactory* factory, unsigned capacity, unsigned channels);
    VoiceAllocator(const VoiceAllocator&) = delete;
    VoiceAllocator& operator=(const VoiceAllocator&) = delete;
    virtual ~VoiceAllocator();

    void noteOn(iInstrument* instrument, int note, int velocity, int pressure);
    void noteOff(iInstrument* instrument, int note, int velocity, int pressure);
    void holdPedal(iInstrument* instrument, bool down);
    // The block's note messages (at its start), then every sounding voice renders and the mix
    // buffers receive their sum: silence when no voice rendered.
    void process(iInstrument* instrument, const ChannelInputs& inputs, unsigned frames, float sampleRate,
                 const Clock& clock, const MidiQueue& midi);

    // All notes off: every voice holding a key or sustained by the pedal is released, and every
    // voice of the key-held list moves to the release list; the held keys are forgotten.
    void releaseAll(iInstrument* instrument);
    // Every voice that is not free is stopped and freed.
    void stopAll();
    // Grows every buffer for blocks of up to frames samples.
    void reserve(unsigned frames);

    // 0 poly, 1 mono, 2 legato.
    int monoMode() const { return monoMode_; }
    void setMonoMode(int mode) { monoMode_ = mode; }
    unsigned maxPolyphony() const { return maxPolyphony_; }
    void setMaxPolyphony(unsigned voices) { maxPolyphony_ = voices; }

    unsigned numOfVoices() const { return static_cast<unsigned>(allVoices_.size()); }
    // Voices holding a key plus voices in their release.
    unsigned numOfActiveVoices() const { return static_cast<unsigned>(keyHeld_.size() + release_.size()); }
    const std::vector<std::shared_ptr<iVoice>>& allVoices() const { return allVoices_; }
    const VoiceList& keyHeldVoices() const { return keyHeld_; }
    const VoiceList& releasingVoices() const { return release_; }
    const VoiceList& fadingVoices() const { return fade_; }
    const VoiceList& freeVoices() const { return free_; }
    const HeldNotes& heldNotes() const { return heldNotes_; }
    int lastNote() const { return lastNote_; }
    int lastVelocity() const { return lastVelocity_; }
    // One buffer per channel, at least as long as the last block.
    const std::vector<std::vector<float>>& mixBuffers() const { return mixBuffers_; }
    unsigned numOfMixChannels() const { return static_cast<unsigned>(mixBuffers_.size()); }
    float* mixChannel(unsigned channel) { return mixBuffers_[channel].data(); }

private:
    bool isMono() const { return monoMode_ != 0 || maxPolyphony_ == 1; }
    void noteOnMono(iInstrument* instrument, bool anotherKeyHeld, int note, int velocity, int pressure);
    void noteOnPoly(iInstrument* instrument, bool anotherKeyHeld, int note, int velocity, int pressure);
    // Voices that end this block are faded, stopped and freed.
    void renderList(VoiceList& list, iInstrument* instrument, const ChannelInputs& inputs, unsigned frames,
                    float sampleRate, const Clock& clock, const MidiQueue& midi, bool fadeAll);
    void mix(unsigned frames);

    std::vector<std::shared_ptr<iVoice>> allVoices_;
    VoiceList keyHeld_;
    VoiceList release_;
    VoiceList fade_;
    VoiceList free_;
    VoiceList rendered_;
    int lastNote_ = 64;
    int lastVelocity_ = 64;
    HeldNotes heldNotes_;
    // The hold pedal as the last message left it: a stopped voice forgets it, so every voice
    // is told again when it takes a note.
    bool pedalDown_ = false;
    int monoMode_ = 0;
    unsigned maxPolyphony_;
    std::vector<std::vector<float>> mixBuffers_;
};

}  // namespace Drevik

#endif
