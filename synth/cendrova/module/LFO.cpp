#include "synth/cendrova/module/LFO.hpp"

#include <array>
#include <cmath>

#include "synth/cendrova/module/ModuleConventions.hpp"

namespace Drevik::Cendrova::Module {
namespace {

// Tempo-synced cycle lengths in sixteenths, by floor(10 RATE).
constexpr std::array<float, 11> SYNCED_SIXTEENTHS{64, 32, 16, 12, 8, 6, 4, 3, 2, 1, 0.5f};

}  // namespace

std::pair<float, float> processLFO(DSP::LFO& wave, const Parameters::LFO& group, unsigned n, float sampleRate,
                                   const Clock& clock) {
    const float r = valueOf(group.RATE);
    float seconds;
    if (valueOf(group.TEMPO_SYNC)) {
        const float sixteenth = static_cast<float>(clock.secPerQuaterNote() * 0.25);
        seconds = sixteenth * SYNCED_SIXTEENTHS[static_cast<unsigned>(std::floor(10.0f * r))];
    } else {
        const float slow = 1.0f - r;
        seconds = 10.0f * slow * slow * slow + 0.02f;
    }
    wave.setWavelength(seconds);
    return wave.process(nullptr, n, sampleRate, valueOf(group.WAVE), clock.sampleTime());
}

LFO::LFO() : wave_(DSP::LFO::USAW_TRI_DSAW_SQU_RND) { fade_.setSquareOutputMode(false); }

void LFO::process(unsigned n, float sampleRate, const Clock& clock, const iVoice::NoteInformation& /*note*/,
                  AudioQuality /*quality*/, Instrument* /*instrument*/, const Parameters& /*parameters*/,
                  const Parameters::LFO& group) {
    // Fall fades the depth out, rise fades it in, 0 is full depth at once; the same in every
    // engine version.
    const float b = valueOf(group.FALL_RISE);
    if (b < 0.0f) {
        const float t = 10.0f * std::fabs(b * b * b) + 0.015f;
        fade_.setADSR(0.0f, t, 0.0f, t);
    } else if (b > 0.0f) {
        fade_.setADSR(10.0f * b * b * b, 0.0f, 1.0f, 10.0f);
    } else {
        fade_.setADSR(0.0f, 0.0f, 1.0f, 10.0f);
    }
    const auto [fadeStart, fadeEnd] = fade_.process(nullptr, n, sampleRate);

    const bool keySync = valueOf(group.KEY_SYNC);
    wave_.setKeysync(keySync);
    // The voice's own wave advances every block, also while the shared one counts.
    auto [waveStart, waveEnd] = processLFO(wave_, group, n, sampleRate, clock);
    if (!keySync) {
        waveStart = valueOf(group.OUTPUT_1);
        waveEnd = valueOf(group.OUTPUT_2);
    }
    start_ = fadeStart * (2.0f * waveStart - 1.0f);
    end_ = fadeEnd * (2.0f * waveEnd - 1.0f);
}

void LFO::noteOn(VoicingType voicing) {
    fade_.gateOn(voicing);
    if (voicing == VoicingType::Poly) {
        wave_.restart();
    }
}

void LFO::kill() {
    fade_.kill();
    wave_.restart();
}

}  // namespace Drevik::Cendrova::Module
