/*
 * Measures rendered audio in the time domain (levels, steps, crossings) and through spectra. The
 * spectral functions share one path: windowedTransform applies a Hann window and runs fft,
 * magnitudeSpectrum scales the bins to amplitudes, and spectrumPeak searches them. The averaging
 * functions cut the signal into whole segments and drop the remainder. Inputs too short to measure
 * mostly give zero or an empty result.
 */
#include "tests/support/Sound.hpp"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

namespace Drevik::Test {

bool allFinite(std::span<const float> signal) {
    return std::all_of(signal.begin(), signal.end(), [](float x) { return std::isfinite(x); });
}

// NaN samples are passed over, because the comparison inside std::max is false for them; allFinite
// is the check that catches them.
float peak(std::span<const float> signal) {
    float result = 0.0f;
    for (float x : signal) result = std::max(result, std::fabs(x));
    return result;
}

float rms(std::span<const float> signal) {
    if (signal.empty()) return 0.0f;
    double sum = 0.0;
    for (float x : signal) sum += double(x) * x;
    return float(std::sqrt(sum / double(signal.size())));
}

float mean(std::span<const float> signal) {
    if (signal.empty()) return 0.0f;
    double sum = 0.0;
    for (float x : signal) sum += x;
    return float(sum / double(signal.size()));
}

// The floor keeps the logarithm finite: silence reads as -600 dB.
double toDecibels(double linear) { return 20.0 * std::log10(std::max(linear, 1e-30)); }

// Averages the period between the first and last upward crossings. Crossings at 10, 110 and 210
// samples span two periods in 200 samples, which at 48000 Hz is 480 Hz. Fewer than two crossings
// give 0.
double zeroCrossingFrequency(std::span<const float> signal, double sampleRate) {
    double first = -1.0, last = -1.0;
    int crossings = 0;
    for (std::size_t i = 1; i < signal.size(); ++i) {
        if (signal[i - 1] < 0.0f && signal[i] >= 0.0f) {
            // Places the crossing on the straight line between the samples: from -0.25 to 0.75 it
            // lies 0.25 of the way.
            const double fraction = signal[i - 1] / double(signal[i - 1] - signal[i]);
            const double at = double(i - 1) + fraction;
            if (crossings == 0) first = at;
            last = at;
            ++crossings;
        }
    }
    if (crossings < 2) return 0.0;
    return sampleRate * double(crossings - 1) / (last - first);
}

namespace {
// In-place radix-2 transform, unscaled; the size must be a power of two.
void fft(std::vector<std::complex<double>>& a) {
    const std::size_t n = a.size();
    // Puts the elements in bit-reversed order, j being i with its bits mirrored: for eight
    // elements 1 swaps with 4 and 3 with 6. The test i < j swaps each pair once; without it the
    // second visit would undo the first.
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    // Joins transforms of half length into ones of length len, doubling until the whole array is
    // one.
    for (std::size_t len = 2; len <= n; len <<= 1) {
        const double angle = -2.0 * std::numbers::pi / double(len);
        const std::complex<double> step(std::cos(angle), std::sin(angle));
        for (std::size_t i = 0; i < n; i += len) {
            std::complex<double> w(1.0);
            for (std::size_t k = 0; k < len / 2; ++k) {
                const auto u = a[i + k];
                const auto v = a[i + k + len / 2] * w;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
                w *= step;
            }
        }
    }
}

// The transform of the first n samples under a Hann window.
std::vector<std::complex<double>> windowedTransform(std::span<const float> signal, std::size_t n) {
    std::vector<std::complex<double>> data(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double window = 0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * double(i) / double(n));
        data[i] = signal[i] * window;
    }
    fft(data);
    return data;
}
}  // namespace

std::vector<double> magnitudeSpectrum(std::span<const float> signal) {
    // Uses the largest power of two that fits and ignores later samples: 1000 samples give a
    // transform of 512 and 257 magnitudes.
    std::size_t n = 1;
    while (n * 2 <= signal.size()) n *= 2;
    if (n < 2) return {};
    const std::vector<std::complex<double>> data = windowedTransform(signal, n);
    std::vector<double> magnitudes(n / 2 + 1);
    // A sinusoid of amplitude A at a bin centre gives A * n / 2, halved again by the Hann window's
    // mean of 0.5; the factor 4 / n brings back A.
    for (std::size_t k = 0; k <= n / 2; ++k) magnitudes[k] = std::abs(data[k]) * 4.0 / double(n);
    return magnitudes;
}

namespace {

// The strongest bin of a magnitude spectrum between minHz and maxHz (above minHz when maxHz is
// not above 0), refined by a parabola through the log magnitudes.
double spectrumPeak(const std::vector<double>& spectrum, double sampleRate, double minHz, double maxHz) {
    if (spectrum.size() < 3) return 0.0;
    // Undoes the n / 2 + 1 of magnitudeSpectrum: 257 bins mean a transform of 512.
    const std::size_t fftSize = (spectrum.size() - 1) * 2;
    const double binHz = sampleRate / double(fftSize);
    // Starts at bin 1 at the lowest, so a constant offset is not taken for the peak.
    std::size_t best = std::max<std::size_t>(1, std::size_t(minHz / binHz));
    const std::size_t end =
        maxHz > 0.0 ? std::min(spectrum.size() - 1, std::size_t(maxHz / binHz) + 1) : spectrum.size() - 1;
    // The end is exclusive and never beyond the last bin, so a peak found in the loop has a
    // neighbour on each side for the parabola.
    for (std::size_t k = best; k < end; ++k)
        if (spectrum[k] > spectrum[best]) best = k;
    if (best == 0 || best + 1 >= spectrum.size()) return double(best) * binHz;
    const double a = std::log(spectrum[best - 1] + 1e-30), b = std::log(spectrum[best] + 1e-30),
                 c = std::log(spectrum[best + 1] + 1e-30);
    const double denominator = a - 2.0 * b + c;
    // Vertex of the parabola, in bins from the best one. Logs of 0, 2 and 1 give 0.5 * -1 / -3,
    // about 0.17 towards the stronger neighbour. A zero denominator means no curvature, so the bin
    // centre stands.
    const double offset = denominator == 0.0 ? 0.0 : 0.5 * (a - c) / denominator;
    return (double(best) + offset) * binHz;
}

}  // namespace

double peakFrequency(std::span<const float> signal, double sampleRate, double minHz, double maxHz) {
    return spectrumPeak(magnitudeSpectrum(signal), sampleRate, minHz, maxHz);
}

// Adds up power per bin over the segments, which evens out noise. The sum is not divided by the
// number of segments, since a common factor does not move the peak. segmentSize must be above zero
// for the loop to advance; a signal shorter than one segment gives 0.
double averagedPeakFrequency(std::span<const float> signal, double sampleRate, std::size_t segmentSize, double minHz,
                             double maxHz) {
    std::vector<double> power;
    for (std::size_t at = 0; at + segmentSize <= signal.size(); at += segmentSize) {
        const auto spectrum = magnitudeSpectrum(signal.subspan(at, segmentSize));
        power.resize(spectrum.size(), 0.0);
        for (std::size_t k = 0; k < spectrum.size(); ++k) power[k] += spectrum[k] * spectrum[k];
    }
    for (double& p : power) p = std::sqrt(p);
    return spectrumPeak(power, sampleRate, minHz, maxHz);
}

double magnitudeAt(const std::vector<double>& spectrum, double hz, double sampleRate, std::size_t fftSize, int spread) {
    // fftSize is the transform's size, not the signal's length. For 1000 Hz at 48000 Hz and size
    // 1024 the centre is bin 21, and a spread of 2 takes the largest of bins 19 to 23.
    const long centre = std::lround(hz * double(fftSize) / sampleRate);
    double result = 0.0;
    for (long k = centre - spread; k <= centre + spread; ++k)
        if (k >= 0 && std::size_t(k) < spectrum.size()) result = std::max(result, spectrum[std::size_t(k)]);
    return result;
}

float largestStep(std::span<const float> signal) {
    float result = 0.0f;
    for (std::size_t i = 1; i < signal.size(); ++i) result = std::max(result, std::fabs(signal[i] - signal[i - 1]));
    return result;
}

// Divides by size minus one, the number of neighbouring pairs.
float differenceRms(std::span<const float> signal) {
    if (signal.size() < 2) return 0.0f;
    double sum = 0.0;
    for (std::size_t i = 1; i < signal.size(); ++i) {
        const double d = double(signal[i]) - signal[i - 1];
        sum += d * d;
    }
    return float(std::sqrt(sum / double(signal.size() - 1)));
}

// An octave up is 1200 and a flat pitch is negative; both frequencies must be above zero.
double centsBetween(double measuredHz, double expectedHz) { return 1200.0 * std::log2(measuredHz / expectedHz); }

// Evaluates the Fourier sum at exactly hz with a rotating phasor, so no bin grid limits it. The
// response {0.5, 0.5} gives 1 at 0 Hz and 0 at half the sample rate.
double responseAt(std::span<const float> impulseResponse, double hz, double sampleRate) {
    const std::complex<double> rotation = std::polar(1.0, -2.0 * std::numbers::pi * hz / sampleRate);
    std::complex<double> phasor = 1.0, sum = 0.0;
    for (float h : impulseResponse) {
        sum += double(h) * phasor;
        phasor *= rotation;
    }
    return std::abs(sum);
}

double harmonicPowerFraction(std::span<const float> signal, double sampleRate, double fundamentalHz, int spread) {
    const auto spectrum = magnitudeSpectrum(signal);
    if (spectrum.size() < 3 || !(fundamentalHz > 0.0)) return 0.0;
    const double binHz = sampleRate / double((spectrum.size() - 1) * 2);
    double total = 0.0, harmonic = 0.0;
    // Starting at half the fundamental keeps a constant offset and slow drift out of the total.
    for (std::size_t k = std::size_t(0.5 * fundamentalHz / binHz); k < spectrum.size(); ++k) {
        const double power = spectrum[k] * spectrum[k];
        total += power;
        const double multiple = std::round(double(k) * binHz / fundamentalHz);
        // With 10 Hz bins, a 440 Hz fundamental and a spread of 2, bin 90 counts, being 2 from the
        // second harmonic at bin 88; bin 91 does not.
        if (multiple >= 1.0 && std::fabs(double(k) - multiple * fundamentalHz / binHz) <= double(spread))
            harmonic += power;
    }
    return total > 0.0 ? harmonic / total : 0.0;
}

// segmentSize goes to fft as it is, so it must be a power of two. The powers lack
// magnitudeSpectrum's scaling and compare only with others of the same segment size. Without a
// whole segment the result is all zeros.
std::vector<double> averagedPowerSpectrum(std::span<const float> signal, std::size_t segmentSize) {
    std::vector<double> power(segmentSize / 2 + 1, 0.0);
    std::size_t segments = 0;
    for (std::size_t start = 0; start + segmentSize <= signal.size(); start += segmentSize, ++segments) {
        const auto data = windowedTransform(signal.subspan(start, segmentSize), segmentSize);
        for (std::size_t k = 0; k < power.size(); ++k) power[k] += std::norm(data[k]);
    }
    if (segments > 0)
        for (double& p : power) p /= double(segments);
    return power;
}

double meanPowerBetween(const std::vector<double>& power, double loHz, double hiHz, double sampleRate) {
    if (power.size() < 2) return 0.0;
    const double binHz = sampleRate / double((power.size() - 1) * 2);
    double sum = 0.0;
    std::size_t count = 0;
    // Rounding up keeps the first bin from lying below loHz. With 46.875 Hz bins, 100 to 200 Hz
    // covers bins 3 and 4; a band that holds no bin gives 0.
    for (std::size_t k = std::size_t(std::ceil(loHz / binHz)); k < power.size() && double(k) * binHz <= hiHz; ++k) {
        sum += power[k];
        ++count;
    }
    return count > 0 ? sum / double(count) : 0.0;
}

}  // namespace Drevik::Test
