#ifndef DREVIK_DSP_PROCESSRANDOM_HPP
#define DREVIK_DSP_PROCESSRANDOM_HPP

namespace Drevik::DSP {

// Largest value processRandom returns.
inline constexpr int PROCESS_RANDOM_MAX = 2147483647;

// Process-wide uniform integers in 0..PROCESS_RANDOM_MAX, never seeded, so a process repeats its
// sequence. Safe from any thread and free of locks: each call takes its own step of a shared
// atomic counter and scrambles it, so the render thread may call it. For the random LFO wave
// and the arpeggiator's random order; the sound's noise comes from sharedWhiteNoise.
int processRandom();

}  // namespace Drevik::DSP

#endif
