#ifndef DREVIK_SYNTH_CENDROVA_MODULE_FILTERADAPTORS_HPP
#define DREVIK_SYNTH_CENDROVA_MODULE_FILTERADAPTORS_HPP

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "dsp/AsymSaturator.hpp"
#include "platform/vdsp/VectorRoutines.hpp"
#include "synth/cendrova/module/Filter.hpp"
#include "synth/cendrova/module/ModuleConventions.hpp"

// The layers of the filter types' processing stack. Each layer is itself a filter type that
// answers the type and modulation scale of the filter it wraps.
namespace Drevik::Cendrova::Module {

// A filter whose state can be saved and put back, so one block can be run twice.
class XfadedFilter : public Filter::Imple {
public:
    virtual void backup() = 0;
    virtual void restore() = 0;
};

// Hides a cutoff jump of more than an octave: the first Length samples after it cross-fade
// from the filter at the previous cutoff to the filter at the new one.
template <typename T, unsigned Length>
class XfadedFilterAdaptor : public Filter::Imple {
public:
    int type() const override { return filter_.type(); }
    float modulationScale() const override { return filter_.modulationScale(); }

    void process(float* out, const float* in, unsigned n, bool saturate, float sampleRate, float cutoff,
                 float resonance, float drive) override {
        unsigned done = 0;
        if (firstBlock_) {
            previousCutoff_ = cutoff;
            firstBlock_ = false;
        } else if (std::fabs(cutoff - previousCutoff_) > 0.1f) {
            const unsigned m = std::min(n, Length);
            float* oldCut = grow(oldCutoff_, m);
            float* newCut = grow(newCutoff_, m);
            filter_.backup();
            filter_.process(oldCut, in, m, saturate, sampleRate, previousCutoff_, resonance, drive);
            filter_.restore();
            filter_.process(newCut, in, m, saturate, sampleRate, cutoff, resonance, drive);
            if (m == 1) {
                out[0] = newCut[0];
            } else {
                for (unsigned i = 0; i < m; ++i) {
                    const float t = static_cast<float>(i) / static_cast<float>(m);
                    out[i] = oldCut[i] * (1.0f - t) + newCut[i] * t;
                }
            }
            done = m;
        }
        if (done < n) {
            filter_.process(out + done, in + done, n - done, saturate, sampleRate, cutoff, resonance, drive);
        }
        previousCutoff_ = cutoff;
    }

    void reset() override {
        filter_.reset();
        firstBlock_ = true;
    }

    // No cross-fade starts and the cutoff it remembers stays.
    bool isAtRest(bool saturate, float sampleRate, float cutoff, float resonance, float drive) const override {
        return !firstBlock_ && cutoff == previousCutoff_ &&
               filter_.isAtRest(saturate, sampleRate, cutoff, resonance, drive);
    }

    void reserve(unsigned maxFrames) override {
        filter_.reserve(maxFrames);
        grow(oldCutoff_, std::min(maxFrames, Length));
        grow(newCutoff_, std::min(maxFrames, Length));
    }

private:
    T filter_;
    bool firstBlock_ = true;
    float previousCutoff_ = 0.0f;
    std::vector<float> oldCutoff_;
    std::vector<float> newCutoff_;
};

// Brings new settings to the filter in pieces of Piece samples across a block, from where the
// previous block ended; a block of at most 2 Piece - 1 samples ends in one piece at the targets.
template <typename T, unsigned Piece>
class ProcDividedFilterAdaptor : public Filter::Imple {
public:
    int type() const override { return filter_.type(); }
    float modulationScale() const override { return filter_.modulationScale(); }

    void process(float* out, const float* in, unsigned n, bool saturate, float sampleRate, float cutoff,
                 float resonance, float drive) override {
        if (n == 0) return;
        cutoff_.aim(cutoff, n);
        resonance_.aim(resonance, n);
        drive_.aim(drive, n);
        if (n <= Piece) {
            runPiece(out, in, n, saturate, sampleRate);
            return;
        }
        unsigned offset = 0;
        unsigned remaining = n;
        while (remaining >= 2 * Piece || remaining == Piece) {
            runPiece(out + offset, in + offset, Piece, saturate, sampleRate);
            offset += Piece;
            remaining -= Piece;
        }
        if (remaining > 0) {
            runPiece(out + offset, in + offset, remaining, saturate, sampleRate);
        }
    }

    void reset() override {
        filter_.reset();
        cutoff_ = {};
        resonance_ = {};
        drive_ = {};
    }

    // Every setting already stands at its target, so each piece hands the same ones on.
    bool isAtRest(bool saturate, float sampleRate, float cutoff, float resonance, float drive) const override {
        return cutoff_.current == cutoff && resonance_.current == resonance && drive_.current == drive &&
               filter_.isAtRest(saturate, sampleRate, cutoff, resonance, drive);
    }

    void reserve(unsigned maxFrames) override { filter_.reserve(maxFrames); }

private:
    // One setting stepping towards its target.
    struct Ramp {
        float target = 0.0f;
        float current = 0.0f;
        float step = 0.0f;

        void aim(float value, unsigned n) {
            target = value;
            step = (target - current) / static_cast<float>(n);
        }
        // Advances by m steps, held at the target once it would pass it.
        float advance(unsigned m) {
            current += step * static_cast<float>(m);
            if ((step > 0.0f && current > target) || (step < 0.0f && current < target)) current = target;
            return current;
        }
    };

    void runPiece(float* out, const float* in, unsigned m, bool saturate, float sampleRate) {
        const float cutoff = cutoff_.advance(m);
        const float resonance = resonance_.advance(m);
        const float drive = drive_.advance(m);
        filter_.process(out, in, m, saturate, sampleRate, cutoff, resonance, drive);
    }

    T filter_;
    Ramp cutoff_;
    Ramp resonance_;
    Ramp drive_;
};

// The drive stage after a filter: gain 0.25 + 10 d |d| (ramped when the drive changes), then
// a soft asymmetric saturator.
template <typename T>
class SatulatedFilterAdaptor : public Filter::Imple {
public:
    int type() const override { return filter_.type(); }
    float modulationScale() const override { return filter_.modulationScale(); }

    void process(float* out, const float* in, unsigned n, bool saturate, float sampleRate, float cutoff,
                 float resonance, float drive) override {
        if (firstBlock_) {
            previousDrive_ = drive;
            firstBlock_ = false;
        }
        filter_.process(out, in, n, saturate, sampleRate, cutoff, resonance, drive);
        if (!saturate) {
            previousDrive_ = drive;
            return;
        }
        if (drive == previousDrive_) {
            saturator_.processScaled(out, out, n, driveGain(drive));
        } else {
            float* gains = grow(gain_, n);
            VDSP::line(driveGain(previousDrive_), driveGain(drive), gains, n);
            VDSP::multiply(out, gains, out, n);
            saturator_.process(out, out, n);
        }
        previousDrive_ = drive;
    }

    void reset() override {
        filter_.reset();
        firstBlock_ = true;
        previousDrive_ = 0.0f;
    }

    // The drive stays, and the saturator turns silence into silence.
    bool isAtRest(bool saturate, float sampleRate, float cutoff, float resonance, float drive) const override {
        return !firstBlock_ && drive == previousDrive_ && (!saturate || shapesSilenceToSilence_) &&
               filter_.isAtRest(saturate, sampleRate, cutoff, resonance, drive);
    }

    void reserve(unsigned maxFrames) override {
        filter_.reserve(maxFrames);
        grow(gain_, maxFrames);
    }

private:
    float driveGain(float d) const { return 0.25f + driveScale_ * d * std::fabs(d); }

    T filter_;
    bool firstBlock_ = true;
    float previousDrive_ = 0.0f;
    float driveScale_ = 10.0f;
    DSP::AsymSaturator saturator_{0.8f, 200};
    const bool shapesSilenceToSilence_ = std::bit_cast<std::uint32_t>(saturator_.shape(0.0f)) == 0u;
    std::vector<float> gain_;
};

}  // namespace Drevik::Cendrova::Module

#endif
