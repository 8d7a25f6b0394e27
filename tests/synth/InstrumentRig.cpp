/*
 * Gives instrument tests voices with a predictable sound and a small driver to play them. The
 * factory supplies the instrument with probe voices, the driver feeds it MIDI one block at a time,
 * and each voice logs its calls and the notes it rendered for the test to read afterwards.
 */
#include "tests/synth/InstrumentRig.hpp"

#include <algorithm>

namespace Drevik::Test {

ProbeFactory ProbeInstrument::factory_;

void ProbeVoice::process(iInstrument* /*instrument*/, const NoteInformation& note, const ChannelInputs& /*inputs*/,
                         const ChannelOutputs& outputs, unsigned frames, float /*sampleRate*/, const Clock& /*clock*/,
                         const MidiQueue& /*midi*/) {
    rendered.push_back(note);
    for (float* channel : outputs) {
        std::fill_n(channel, frames, level);
    }
}

void ProbeVoice::onKill() {
    active_ = false;
    events.push_back({"kill"});
}

void ProbeVoice::onNoteOn(iInstrument* /*instrument*/, VoicingType voicing, int previousNote, int note, int velocity,
                          int /*pressure*/) {
    active_ = true;
    events.push_back({"on", note, velocity, voicing, previousNote});
}

// Leaves active_ set, so a released voice goes on writing its level until finish() or a kill
// clears it.
void ProbeVoice::onNoteOff(iInstrument* /*instrument*/, int note, int velocity, int /*pressure*/) {
    events.push_back({"off", note, velocity});
}

std::shared_ptr<iVoice> ProbeFactory::createVoice(const iSynthAudioEngine* /*engine*/) const {
    return std::make_shared<ProbeVoice>();
}

// Searches the key-held voices first, so a held voice wins over a releasing one on the same note.
ProbeVoice* ProbeInstrument::voiceOf(int note) {
    for (const auto* list : {&voiceAllocator().keyHeldVoices(), &voiceAllocator().releasingVoices()}) {
        for (iVoice* voice : *list) {
            if (voice->note() == note) return static_cast<ProbeVoice*>(voice);
        }
    }
    return nullptr;
}

InstrumentRig::InstrumentRig(iInstrument& instrument, unsigned frames)
    : instrument(instrument), frames(frames), left(frames), right(frames) {
    instrument.allocateRenderResources(SAMPLE_RATE, frames);
    instrument.setVolume(1.0f);
    // Two equal volumes in a row leave no change to ramp over.
    instrument.setVolume(1.0f);
}

void InstrumentRig::render(const std::deque<MidiMessage>& midi) {
    instrument.audioProcess({}, {left.data(), right.data()}, frames, SAMPLE_RATE, clock, midi);
}

}  // namespace Drevik::Test
