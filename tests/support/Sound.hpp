#ifndef DREVIK_TESTS_SUPPORT_SOUND_HPP
#define DREVIK_TESTS_SUPPORT_SOUND_HPP

#include <cstddef>
#include <span>
#include <vector>

// Measurements of rendered sound for tests: tests assert on these figures,
// never on stored output.
namespace Drevik::Test {

bool allFinite(std::span<const float> signal);
float peak(std::span<const float> signal);
float rms(std::span<const float> signal);
float mean(std::span<const float> signal);
double toDecibels(double linear);

// Frequency from the mean distance of upward zero crossings (interpolated);
// good for clean periodic signals. Returns 0 when fewer than two crossings exist.
double zeroCrossingFrequency(std::span<const float> signal, double sampleRate);

// Magnitude spectrum of the first power-of-two frames, Hann windowed,
// bins 0..n/2, scaled so a full-scale sine gives about 1 at its bin.
std::vector<double> magnitudeSpectrum(std::span<const float> signal);

// Frequency of the strongest bin above minHz (and below maxHz when it is above 0), refined by
// parabolic interpolation.
double peakFrequency(std::span<const float> signal, double sampleRate, double minHz = 20.0, double maxHz = 0.0);

// The same peak, found in the power spectrum averaged over consecutive segments of segmentSize
// (a power of two) frames: steadier for a resonance that noise drives.
double averagedPeakFrequency(std::span<const float> signal, double sampleRate, std::size_t segmentSize, double minHz,
                             double maxHz);

// Magnitude at the bin nearest to hz, the maximum over +-spread bins.
double magnitudeAt(const std::vector<double>& spectrum, double hz, double sampleRate, std::size_t fftSize,
                   int spread = 2);

// Largest absolute difference between neighbouring samples.
float largestStep(std::span<const float> signal);

// RMS of the differences between neighbouring samples: a level that rises 6 dB per octave, so
// it weighs the highs and all but ignores what lies far below them (sqrt 2 x rms for white noise).
float differenceRms(std::span<const float> signal);

double centsBetween(double measuredHz, double expectedHz);

// Gain of a linear system at hz, from its impulse response (the magnitude of its transform
// there); the response must be long enough to have died away.
double responseAt(std::span<const float> impulseResponse, double hz, double sampleRate);

// Share of the spectrum's power above half the fundamental that lies within +-spread bins of
// its multiples: near 1 for a periodic sound at that fundamental, far less for noise or an
// inharmonic sound.
double harmonicPowerFraction(std::span<const float> signal, double sampleRate, double fundamentalHz, int spread = 3);

// Power spectrum averaged over consecutive Hann-windowed segments of segmentSize samples (a
// power of two), bins 0..segmentSize/2: a steady estimate of a noise's spectral shape.
std::vector<double> averagedPowerSpectrum(std::span<const float> signal, std::size_t segmentSize);

// Mean of the power bins between loHz and hiHz of such a spectrum.
double meanPowerBetween(const std::vector<double>& power, double loHz, double hiHz, double sampleRate);

}  // namespace Drevik::Test

#endif
