/*
 * Plays held MIDI notes as sines and logs what each render call was given, so tests can check both
 * the sound and the arguments that reached the engine. A render call first stores its arguments,
 * then applies the block's messages to a fixed pool of voices, then mixes the sounding voices over
 * the input, and finally publishes how many voices are held. A voice is free while its note is
 * negative, and its phase carries over from block to block, so a held note continues without a
 * jump.
 */
#include "tests/plugin/SineTestEngine.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Drevik::Test {

SineTestEngine::SineTestEngine(unsigned inputs, unsigned outputs) : iAudioEngine(inputs, outputs) {
    manager.setImportantParameters({LEVEL_ID, TRANSPOSE_ID, SWITCH_ID});
    setPresetDocFileManagers(std::make_unique<ProgramRecordingLibrary>(), nullptr);
}

SineTestEngine::SineTestEngine(const std::filesystem::path& presetRoot) : iAudioEngine(0, 2) {
    const PresetDocFileManager::Config config{
        this,
        SerializeWhat::SOUND_PRESET,
        "Sound Presets",
        "cendrova_snd",
        {(presetRoot / "Factory").string(), (presetRoot / "User").string(), (presetRoot / "Program").string()}};
    setPresetDocFileManagers(PresetDocFileManager::create(config, this), nullptr);
}

void SineTestEngine::play(const MidiMessage& message) {
    const int type = message.type();
    if (type == 0x90) {
        for (Voice& voice : voices_) {
            if (voice.note < 0) {
                // Phase 0 makes the sine start from zero. With all 16 voices taken, the loop ends
                // without a match and the note is dropped.
                voice = {message.data1, 0.0};
                return;
            }
        }
    } else if (type == 0x80) {
        for (Voice& voice : voices_) {
            // No early exit here: a note struck twice holds two voices, and one note-off frees
            // both.
            if (voice.note == message.data1) voice.note = -1;
        }
    }
}

void SineTestEngine::audioProcess(const ChannelInputs& inputs, const ChannelOutputs& outputs, unsigned frames,
                                  float sampleRate, const Clock& clock, const std::deque<MidiMessage>& midi) {
    // Logged before the messages are played, and for blocks of zero frames too.
    calls.push_back({frames,
                     inputs.size(),
                     {midi.begin(), midi.end()},
                     level.normalizedValue(),
                     clock.bpm(),
                     clock.beatPosition(),
                     clock.timeSignature()});
    // All messages take effect before the first frame, wherever in the block they were meant to
    // fall.
    for (const MidiMessage& message : midi) play(message);

    const double gain = double(level.normalizedValue()) * double(masterParameters()->volume.normalizedValue());
    const double semitones = double(transpose.concreteValue());
    for (unsigned frame = 0; frame < frames; ++frame) {
        double sample = 0.0;
        for (Voice& voice : voices_) {
            if (voice.note < 0) continue;
            sample += gain * std::sin(2.0 * std::numbers::pi * voice.phase);
            // Phase counts cycles, not radians, and fmod keeps it below 1. Note 69 untransposed at
            // 44100 Hz advances 440 / 44100, about 0.00998 cycles a frame; a transpose of 12
            // doubles that.
            voice.phase =
                std::fmod(voice.phase + 440.0 * std::exp2((voice.note + semitones - 69.0) / 12.0) / sampleRate, 1.0);
        }
        // The input passes through under the notes; an output may be its own input.
        for (std::size_t channel = 0; channel < outputs.size(); ++channel) {
            const float through = channel < inputs.size() ? inputs[channel][frame] : 0.0f;
            outputs[channel][frame] = through + float(sample);
        }
    }
    const auto sounding =
        std::count_if(voices_.begin(), voices_.end(), [](const Voice& voice) { return voice.note >= 0; });
    activeVoices.setConcreteValue(float(sounding), ParameterObserver::TOKEN_ENGINE_METER);
}

}  // namespace Drevik::Test
