#ifndef DREVIK_TESTS_SYNTH_INSTRUMENTRIG_HPP
#define DREVIK_TESTS_SYNTH_INSTRUMENTRIG_HPP

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/Clock.hpp"
#include "engine/MidiMessage.hpp"
#include "synth/iInstrument.hpp"
#include "synth/iVoice.hpp"

namespace Drevik::Test {

// A voice that writes a constant level and records what it was told. It sounds until finish() after its note-off, or at
// once when it was never started.
class ProbeVoice : public iVoice {
public:
    struct Event {
        std::string kind;  // "on", "off", "kill"
        int note = 0;
        int velocity = 0;
        VoicingType voicing = VoicingType::Poly;
        int previousNote = 0;
    };

    ProbeVoice() : iVoice(nullptr, 0, 2) {}

    bool isActive() const override { return active_; }
    void finish() { active_ = false; }

    std::vector<Event> events;
    std::vector<iVoice::NoteInformation> rendered;
    float level = 0.25f;

protected:
    void process(iInstrument* instrument, const NoteInformation& note, const ChannelInputs& inputs,
                 const ChannelOutputs& outputs, unsigned frames, float sampleRate, const Clock& clock,
                 const MidiQueue& midi) override;
    void onKill() override;
    void onNoteOn(iInstrument* instrument, VoicingType voicing, int previousNote, int note, int velocity,
                  int pressure) override;
    void onNoteOff(iInstrument* instrument, int note, int velocity, int pressure) override;

private:
    bool active_ = false;
};

class ProbeFactory : public iVoiceFactory {
public:
    std::shared_ptr<iVoice> createVoice(const iSynthAudioEngine* engine) const override;
};

// The base instrument over probe voices, with two outputs.
class ProbeInstrument : public iInstrument {
public:
    ProbeInstrument(unsigned capacity, unsigned maxPolyphony, float gain = 1.0f)
        : iInstrument(nullptr, 0, 2, &factory_, capacity, maxPolyphony, gain) {}

    ProbeVoice& voice(unsigned index) { return static_cast<ProbeVoice&>(*voiceAllocator().allVoices()[index]); }
    // The voice playing note among the key-held and releasing voices; none when no voice does.
    ProbeVoice* voiceOf(int note);

    static ProbeFactory factory_;
};

// Renders blocks of an instrument at unit volume into its own output buffers.
struct InstrumentRig {
    static constexpr float SAMPLE_RATE = 48000.0f;

    explicit InstrumentRig(iInstrument& instrument, unsigned frames = 64);

    void render(const std::deque<MidiMessage>& midi = {});
    void noteOn(int note, int velocity = 100) { render({MidiMessage(0x90, note, velocity)}); }
    void noteOff(int note, int velocity = 0) { render({MidiMessage(0x80, note, velocity)}); }
    void pedal(bool down) { render({MidiMessage(0xB0, 64, down ? 127 : 0)}); }

    iInstrument& instrument;
    unsigned frames;
    Clock clock;
    std::vector<float> left, right;
};

}  // namespace Drevik::Test

#endif
