#ifndef DREVIK_HOST_STRUCKSTRINGSAMPLES_HPP
#define DREVIK_HOST_STRUCKSTRINGSAMPLES_HPP

#include <filesystem>

#include "host/LoopedSample.hpp"

namespace Drevik::Host {

// The two exciter samples of the struck-string oscillator, synthesised at note 60 ("c3" in the
// names, 261.63 Hz) and 44.1 kHz. Each starts from silence, decays into a steady tone and loops
// that tone: every partial of the sustain makes a whole number of cycles per loop, so the loop
// repeats exactly and has no seam, and the loop starts on an upward zero crossing.
inline constexpr const char* ACOUSTIC_PIANO_SAMPLE = "strkstr-ap_c3.wav";
inline constexpr const char* ELECTRIC_PIANO_SAMPLE = "strkstr-ep_c3.wav";

// A hammered string: stretched partials that decay the faster the higher they are, after a
// short felt-and-wood knock.
LoopedSample acousticPianoSample();

// A struck tine: a one-to-one frequency-modulated tone whose brightness falls from a bell-like
// attack to a soft sustain, with a metallic ping and a gentler onset than the hammered string.
LoopedSample electricPianoSample();

// Writes both samples under their names into the folder, making it when missing.
void writeStruckStringSamples(const std::filesystem::path& folder);

}  // namespace Drevik::Host

#endif
