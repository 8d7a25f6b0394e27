#ifndef DREVIK_DSP_OSC_PCM_SAMPLEBUFFER_HPP
#define DREVIK_DSP_OSC_PCM_SAMPLEBUFFER_HPP

#include <memory>

namespace Drevik::DSP::OSC::PCM {

// A mono recording loaded from a WAV file, immutable once loaded and shared by every voice
// that plays it.
class SampleBuffer {
public:
    SampleBuffer() = default;
    virtual ~SampleBuffer() = default;
    SampleBuffer(const SampleBuffer&) = delete;
    SampleBuffer& operator=(const SampleBuffer&) = delete;

    // Loads a mono 8- or 16-bit PCM or 32-bit float file: the samples as floats (8-bit as
    // (byte - 128) / 127, 16-bit as value / 32767, floats as stored, any that is not finite as
    // 0), the first sampler loop and a root frequency from the sampler's root key (only when
    // the file has a loop) or, overriding it, from a note in the file name (see
    // extractSampleWaveFileNameInfo). False, with the buffer empty, when the file does not
    // load.
    bool load(const char* path);
    // Back to empty: no samples, root 0, no loop.
    void purgeSample();

    float sampleRate() const { return sampleRate_; }
    unsigned frames() const { return frames_; }
    const float* samples() const { return samples_.get(); }
    // 0 when the sample has none: it then plays at its recorded speed.
    float rootFrequency() const { return rootFrequency_; }
    // -1 for none, else the type field of the file's first sampler loop.
    int loopType() const { return loopType_; }
    int loopStart() const { return loopStart_; }
    int loopEnd() const { return loopEnd_; }  // inclusive

private:
    void read(const char* path);

    float sampleRate_ = 0.0f;
    unsigned frames_ = 0;
    std::unique_ptr<float[]> samples_;
    float rootFrequency_ = 0.0f;
    int loopType_ = -1;
    int loopStart_ = 0;
    int loopEnd_ = 0;
};

}  // namespace Drevik::DSP::OSC::PCM

#endif
