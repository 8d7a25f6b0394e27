#ifndef DREVIK_DSP_FILTER_IFILTER_HPP
#define DREVIK_DSP_FILTER_IFILTER_HPP

namespace Drevik::DSP::Filter {

// A block filter. Frequencies are normalised: 0 is 0 Hz, 1 is the Nyquist frequency.
// out and in may be the same buffer.
class iFilter {
public:
    virtual ~iFilter() = default;
    virtual void reset() = 0;
    virtual void process(float* out, const float* in, unsigned n) = 0;
    virtual void setParam(float frequency, float q) = 0;
};

}  // namespace Drevik::DSP::Filter

#endif
