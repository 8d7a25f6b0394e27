#include "host/StruckStringSamples.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <stdexcept>
#include <system_error>
#include <vector>

#include "engine/MidiNote.hpp"
#include "host/FileError.hpp"

namespace Drevik::Host {
namespace {

constexpr int SAMPLE_RATE = 44100;
constexpr int ROOT_KEY = 60;
// Periods of the root in one loop: fine enough a grid for stretched partials, under half a second.
constexpr std::int64_t LOOP_PERIODS = 128;
// Every decay eases into its sustain level between these times, in seconds.
constexpr double SETTLE_START = 0.30;
constexpr double SETTLED = 0.50;
constexpr double PEAK = 0.891;  // -1 dBFS
constexpr double PI = std::numbers::pi;

// Frequencies of the samples are bins of the loop: a bin makes a whole number of cycles per loop,
// so whatever sounds on bins at a steady level repeats exactly from one loop to the next. The loop
// is the whole number of frames nearest LOOP_PERIODS periods of the root note, and the root is
// bin LOOP_PERIODS, which puts it within a hundredth of a cent of the note.
class LoopGrid {
public:
    std::int64_t length() const { return length_; }
    double rootHz() const { return double(LOOP_PERIODS) * SAMPLE_RATE / double(length_); }
    std::int64_t bin(double ratioToRoot) const { return std::llround(ratioToRoot * double(LOOP_PERIODS)); }
    // From the integer remainder, so a frame and the frame one loop later get the same phase.
    double phase(std::int64_t bin, std::int64_t frame) const {
        return 2.0 * PI * double(bin * frame % length_) / double(length_);
    }

private:
    std::int64_t length_ = std::llround(double(LOOP_PERIODS) * SAMPLE_RATE / double(NoteNumberToHz(ROOT_KEY)));
};

// The level of one component: a raised-cosine rise, then an exponential decay whose rate fades to
// nothing along a raised cosine between SETTLE_START and SETTLED, so the level comes to rest
// without a kink and holds from then on. It rests at a share of the level the decay alone would
// reach: a share of 1 leaves the exponential as it is, a smaller one bends it down towards its
// rest, 0 fades the component out.
class SettlingEnvelope {
public:
    SettlingEnvelope(double rise, double decay, double sustainShare)
        : rise_(rise), decay_(decay), rest_(std::exp(-decayTime(SETTLED) / decay)), sustain_(sustainShare * rest_) {}

    double at(double t) const {
        const double onset = t < rise_ ? 0.5 - 0.5 * std::cos(PI * t / rise_) : 1.0;
        const double decayed = (std::exp(-decayTime(t) / decay_) - rest_) / (1.0 - rest_);  // 1 down to 0
        return onset * (sustain_ + (1.0 - sustain_) * decayed);
    }

private:
    // Time as the decay sees it: the plain time until SETTLE_START, then slowing to a stop at SETTLED.
    static double decayTime(double t) {
        if (t <= SETTLE_START) return t;
        const double span = SETTLED - SETTLE_START;
        const double x = std::min(t, SETTLED) - SETTLE_START;
        return SETTLE_START + 0.5 * x + span / (2.0 * PI) * std::sin(PI * x / span);
    }

    double rise_;
    double decay_;
    double rest_;
    double sustain_;
};

struct Partial {
    std::int64_t bin;
    double amplitude;
    SettlingEnvelope envelope;
    double phase;
};

// A fixed-seed noise source, so every build writes the same samples.
class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed) {}
    double next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return double(state_) / 2147483648.0 - 1.0;
    }

private:
    std::uint32_t state_;
};

double onePoleCoefficient(double cornerHz) { return 1.0 - std::exp(-2.0 * PI * cornerHz / SAMPLE_RATE); }

double timeOf(std::size_t frame) { return double(frame) / SAMPLE_RATE; }

// Enough frames for the settle and two loops, the most the loop start can need.
std::vector<double> silence(const LoopGrid& grid) {
    return std::vector<double>(std::size_t(std::ceil(SETTLED * SAMPLE_RATE)) + 2 * std::size_t(grid.length()) + 1);
}

void addPartials(std::vector<double>& signal, const LoopGrid& grid, const std::vector<Partial>& partials) {
    for (const Partial& partial : partials) {
        for (std::size_t n = 0; n < signal.size(); ++n) {
            signal[n] += partial.amplitude * partial.envelope.at(timeOf(n)) *
                         std::sin(grid.phase(partial.bin, std::int64_t(n)) + partial.phase);
        }
    }
}

// The loop starts on the first upward zero crossing after everything has settled and runs one
// grid loop from there; the sample ends with the loop. Scaled to PEAK.
LoopedSample looped(std::vector<double> signal, const LoopGrid& grid) {
    const auto settled = std::size_t(std::ceil(SETTLED * SAMPLE_RATE)) + 1;
    const auto length = std::size_t(grid.length());
    std::size_t start = settled;
    while (start < settled + length && !(signal[start - 1] < 0.0 && signal[start] >= 0.0)) ++start;
    if (start == settled + length) throw std::logic_error("the sustained tone never crosses zero");
    signal.resize(start + length);

    double loudest = 0.0;
    for (double x : signal) loudest = std::max(loudest, std::abs(x));
    LoopedSample sample;
    sample.sampleRate = SAMPLE_RATE;
    sample.rootKey = ROOT_KEY;
    sample.frames.reserve(signal.size());
    for (double x : signal) sample.frames.push_back(float(x * PEAK / loudest));
    sample.loopStart = std::uint32_t(start);
    sample.loopEnd = std::uint32_t(start + length - 1);
    return sample;
}

}  // namespace

LoopedSample acousticPianoSample() {
    const LoopGrid grid;
    // Stiffness stretches the partials: the k-th lies at k * sqrt(1 + B k^2), scaled so that the
    // first stays on the root.
    constexpr double INHARMONICITY = 0.0004;
    constexpr double HIGHEST_HZ = 9000.0;
    // The resonator the sample excites does the ringing; the sustain only keeps it gently fed.
    constexpr double SUSTAIN_SHARE = 0.25;
    Noise noise(0x2f6b91u);
    std::vector<Partial> partials;
    for (int k = 1;; ++k) {
        const double ratio = k * std::sqrt((1.0 + INHARMONICITY * k * k) / (1.0 + INHARMONICITY));
        if (ratio * grid.rootHz() > HIGHEST_HZ) break;
        // A hammer about a seventh of the way along the string hardly excites every seventh partial.
        const double amplitude = std::abs(std::sin(PI * k / 7.3)) / std::pow(k, 0.9);
        const double decay = 0.32 / (1.0 + 0.45 * (k - 1));
        partials.push_back(
            {grid.bin(ratio), amplitude, SettlingEnvelope(0.0008, decay, SUSTAIN_SHARE), PI * (noise.next() + 1.0)});
    }
    // The knock of wood and felt, gone by the sustain: a low thump of the key...
    partials.push_back({grid.bin(0.4), 0.3, SettlingEnvelope(0.0005, 0.015, 0.0), 0.0});
    std::vector<double> signal = silence(grid);
    addPartials(signal, grid, partials);

    // ...and a burst of noise between 400 Hz and 4 kHz from the hammer.
    const SettlingEnvelope burst(0.0003, 0.005, 0.0);
    const double below = onePoleCoefficient(4000.0), above = onePoleCoefficient(400.0);
    double narrow = 0.0, wide = 0.0;
    for (std::size_t n = 0; n < signal.size(); ++n) {
        const double x = noise.next();
        narrow += below * (x - narrow);
        wide += above * (narrow - wide);
        signal[n] += 0.5 * burst.at(timeOf(n)) * (narrow - wide);
    }
    return looped(std::move(signal), grid);
}

LoopedSample electricPianoSample() {
    const LoopGrid grid;
    const std::int64_t root = grid.bin(1.0);
    // A softer onset than the hammer's; as quiet a sustain as the acoustic piano's.
    const SettlingEnvelope level(0.010, 0.45, 0.063);
    // The modulation index: bright at the strike, close to a sine in the sustain.
    constexpr double STRIKE_INDEX = 2.2;
    const SettlingEnvelope brightness(0.0, 0.2, 1.0);
    std::vector<double> signal = silence(grid);
    for (std::size_t n = 0; n < signal.size(); ++n) {
        const double t = timeOf(n);
        const double phase = grid.phase(root, std::int64_t(n));
        signal[n] = level.at(t) * std::sin(phase + STRIKE_INDEX * brightness.at(t) * std::sin(phase));
    }
    // The tine's metallic ping and the ring of its tone bar: inharmonic, gone by the sustain.
    addPartials(signal, grid,
                {{grid.bin(13.87), 0.16, SettlingEnvelope(0.0015, 0.025, 0.0), 0.0},
                 {grid.bin(4.07), 0.06, SettlingEnvelope(0.002, 0.12, 0.0), 0.0}});
    return looped(std::move(signal), grid);
}

void writeStruckStringSamples(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) throw FileError(folder.string() + ": " + error.message());
    writeLoopedSample(folder / ACOUSTIC_PIANO_SAMPLE, acousticPianoSample());
    writeLoopedSample(folder / ELECTRIC_PIANO_SAMPLE, electricPianoSample());
}

}  // namespace Drevik::Host
