#ifndef DREVIK_TESTS_SUPPORT_HARMONICANALYSIS_HPP
#define DREVIK_TESTS_SUPPORT_HARMONICANALYSIS_HPP

#include <cmath>
#include <complex>
#include <numbers>
#include <span>
#include <vector>

// Header-only, so benchmarks can report the same figures the tests assert.
namespace Drevik::Test {

// A periodic signal split into its harmonics and everything else (aliases, noise).
struct HarmonicSplit {
    std::vector<double> amplitudes;  // amplitude of harmonic h at index h - 1, up to Nyquist
    double harmonicPower = 0.0;
    double residualPower = 0.0;  // what the harmonics do not explain

    // Residual relative to the harmonics, in dB.
    double residualDecibels() const { return 10.0 * std::log10(std::max(residualPower, 1e-300) / harmonicPower); }
};

// Blackman-Harris window (sidelobes below -92 dB) and its sum.
inline std::vector<double> blackmanHarris(std::size_t n, double& sum) {
    std::vector<double> window(n);
    sum = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = 2.0 * std::numbers::pi * double(i) / double(n);
        window[i] = 0.35875 - 0.48829 * std::cos(t) + 0.14128 * std::cos(2 * t) - 0.01168 * std::cos(3 * t);
        sum += window[i];
    }
    return window;
}

// Amplitude of the sinusoid at exactly hz, through a Blackman-Harris window, so neither the
// bin grid nor a neighbour a few Hz per second of signal away disturbs it.
inline double amplitudeAt(std::span<const float> signal, double sampleRate, double hz) {
    double windowSum = 0.0;
    const auto window = blackmanHarris(signal.size(), windowSum);
    const std::complex<double> step = std::polar(1.0, -2.0 * std::numbers::pi * hz / sampleRate);
    std::complex<double> phasor = 1.0, sum = 0.0;
    for (std::size_t i = 0; i < signal.size(); ++i, phasor *= step) sum += window[i] * double(signal[i]) * phasor;
    return 2.0 * std::abs(sum) / windowSum;
}

// Fits the harmonics of the fundamental below Nyquist to the signal under a Blackman-Harris
// window and measures what the fit leaves. The fundamental should be
// the one the oscillator really runs at (its float phase increment times the rate); a second
// of signal resolves harmonics a few Hz apart.
inline HarmonicSplit splitHarmonics(std::span<const float> signal, double sampleRate, double fundamental) {
    HarmonicSplit split;
    const std::size_t n = signal.size();
    double windowSum = 0.0, mean = 0.0;
    const auto window = blackmanHarris(n, windowSum);
    for (std::size_t i = 0; i < n; ++i) mean += window[i] * signal[i];
    mean /= windowSum;
    std::vector<double> residual(n);
    for (std::size_t i = 0; i < n; ++i) residual[i] = signal[i] - mean;
    std::vector<std::complex<double>> amplitudes;
    for (int h = 1; h * fundamental < 0.5 * sampleRate; ++h) {
        const std::complex<double> step = std::polar(1.0, -2.0 * std::numbers::pi * h * fundamental / sampleRate);
        std::complex<double> phasor = 1.0, sum = 0.0;
        for (std::size_t i = 0; i < n; ++i, phasor *= step) sum += window[i] * residual[i] * phasor;
        amplitudes.push_back(2.0 * sum / windowSum);
    }
    for (std::size_t h = 0; h < amplitudes.size(); ++h) {
        const std::complex<double> step =
            std::polar(1.0, 2.0 * std::numbers::pi * double(h + 1) * fundamental / sampleRate);
        std::complex<double> phasor = amplitudes[h];
        for (std::size_t i = 0; i < n; ++i, phasor *= step) residual[i] -= phasor.real();
        split.amplitudes.push_back(std::abs(amplitudes[h]));
        split.harmonicPower += 0.5 * std::norm(amplitudes[h]);
    }
    for (std::size_t i = 0; i < n; ++i) split.residualPower += window[i] * residual[i] * residual[i];
    split.residualPower /= windowSum;
    return split;
}

}  // namespace Drevik::Test

#endif
