#ifndef DREVIK_PAINTER_ARTWORK_SHAPERLABELS_HPP
#define DREVIK_PAINTER_ARTWORK_SHAPERLABELS_HPP

#include <string>

namespace Drevik::ShaperLabels {

// The texts the MIDI-mapping curves label their points with, for values on the 0..1 scale.
// A value as a whole percentage, rounded to nearest (halves away from zero): 0.5 reads "50%".
std::string percent(double value);
// A value as a MIDI number 0..127, rounded to nearest: 1 reads "127".
std::string midiNumber(double value);

}  // namespace Drevik::ShaperLabels

#endif
