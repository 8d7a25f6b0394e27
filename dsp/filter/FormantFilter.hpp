#ifndef DREVIK_DSP_FILTER_FORMANTFILTER_HPP
#define DREVIK_DSP_FILTER_FORMANTFILTER_HPP

#include <array>

#include "dsp/filter/iFilter.hpp"

namespace Drevik::DSP::Filter {

// Ten-pole all-pole vowel filter y = g x + sum a_i y[n-i], its coefficient set blended between
// five vowels; out = 2 E y + (1 - E) x with E = 0.6 + 0.4 mix. For talking, vocal colour; its
// resonances are fixed, so it is no substitute for a swept filter. The recursion runs in double:
// in float it diverges.
class FormantFilter : public iFilter {
public:
    FormantFilter();

    // The vowel and mix, each clamped to 0..1.
    void setParam(float vowel, float mix) override;
    // 0, 0.25, 0.5, 0.75 and 1 select the five vowels; values between blend neighbours.
    void setVowel(float vowel);

    void reset() override;
    void process(float* out, const float* in, unsigned n) override;

private:
    std::array<double, 10> history_{};       // y[n-1] .. y[n-10]
    std::array<double, 11> coefficients_{};  // g, a1 .. a10
    float mix_ = 0.0f;
};

}  // namespace Drevik::DSP::Filter

#endif
