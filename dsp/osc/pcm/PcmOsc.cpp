/*
 * Plays a recorded sample by moving a fractional frame position and blending the two frames around
 * it. PcmOsc owns one player, picked by the buffer's loop type, and hands it rendering, tuning,
 * restarts and notes. Both kinds of player share the step calculation and carry their position
 * from block to block. Until a buffer is set there is nothing to tune, so a frequency set earlier
 * is dropped.
 */
#include "dsp/osc/pcm/PcmOsc.hpp"

#include <algorithm>
#include <cmath>

#include "engine/MidiNote.hpp"
#include "engine/SafeConversion.hpp"
#include "platform/vdsp/VectorRoutines.hpp"

namespace Drevik::DSP::OSC::PCM {

PcmOsc::Impl::Impl(std::shared_ptr<const SampleBuffer> buffer) : buffer_(std::move(buffer)) {}

void PcmOsc::Impl::restart(float position) { position_ = position > 0.0f && std::isfinite(position) ? position : 0.0; }

// With frequency 440, root 220, a 44100 Hz file and 48000 Hz output the step is 2 * 0.91875 =
// 1.8375 frames. A negative or non-finite result becomes 0, which holds the position still.
double PcmOsc::Impl::step(float sampleRate) const {
    const float root = buffer_->rootFrequency();
    const float rate = buffer_->sampleRate() / sampleRate;
    const float step = root > 10.0f ? (frequency_ / root) * rate : rate;
    return step > 0.0f && std::isfinite(step) ? step : 0.0;
}

void OneShotImpl::process(float* out, unsigned n, float sampleRate) {
    const float* s = buffer_->samples();
    const unsigned frames = buffer_->frames();
    const double step = this->step(sampleRate);
    double position = position_;
    for (unsigned i = 0; i < n; ++i) {
        const unsigned k = saturatingTruncate<unsigned>(position);
        // The size test comes first because frames - 1 would wrap for an empty buffer. Past the
        // end the position no longer moves, so the player stays silent until restarted.
        if (frames > 1 && k < frames - 1) {
            const float f = float(position - double(k));
            out[i] = (1.0f - f) * s[k] + f * s[k + 1];
            position += step;
        } else {
            out[i] = 0.0f;
        }
    }
    position_ = position;
}

void LoopImpl::process(float* out, unsigned n, float sampleRate) {
    const unsigned frames = buffer_->frames();
    if (frames == 0) {
        VDSP::clear(out, n);
        return;
    }
    const float* s = buffer_->samples();
    // The clamps keep length at 1 or more, so the modulo below never divides by zero.
    const unsigned start = unsigned(std::clamp(buffer_->loopStart(), 0, int(frames - 1)));
    const unsigned end = unsigned(std::clamp(buffer_->loopEnd(), int(start), int(frames - 1)));
    const unsigned length = end - start + 1;
    const double step = this->step(sampleRate);
    double position = position_;
    for (unsigned i = 0; i < n; ++i) {
        unsigned k = saturatingTruncate<unsigned>(position);
        const double fraction = position - std::trunc(position);
        // With a loop of 100..199 and position 450.25, k becomes 100 + 350 % 100 = 150 and the
        // position 150.25; keeping the fraction keeps the pitch exact across the seam.
        if (k > end) {
            // Back by whole loop lengths, however far the last step went.
            k = start + (k - start) % length;
            position = double(k) + fraction;
        }
        const float f = float(fraction);
        const unsigned next = k + 1 > end ? start : k + 1;
        out[i] = (1.0f - f) * s[k] + f * s[next];
        position += step;
    }
    position_ = position;
}

PcmOsc::PcmOsc() = default;

PcmOsc::~PcmOsc() = default;

void PcmOsc::setSampleBuffer(std::shared_ptr<const SampleBuffer> buffer) {
    if (!buffer) return;
    if (buffer->loopType() == -1)
        impl_ = std::make_unique<OneShotImpl>(std::move(buffer));
    else
        impl_ = std::make_unique<LoopImpl>(std::move(buffer));
}

void PcmOsc::process(float* out, unsigned n, float sampleRate) {
    if (impl_)
        impl_->process(out, n, sampleRate);
    else
        VDSP::clear(out, n);
}

void PcmOsc::restart(float phase) {
    if (impl_) impl_->restart(phase);
}

float PcmOsc::frequency() const { return impl_ ? impl_->frequency() : 0.0f; }

void PcmOsc::setFrequency(float hz) {
    if (impl_) impl_->setFrequency(hz);
}

void PcmOsc::noteOn(int note, int velocity, bool restart) {
    setFrequency(NoteNumberToHz(note));
    if (restart) this->restart(0.0f);
    if (impl_) impl_->noteOn(note, velocity, restart);
}

void PcmOsc::noteOff(int note) {
    if (impl_) impl_->noteOff(note);
}

}  // namespace Drevik::DSP::OSC::PCM
