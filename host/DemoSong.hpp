#ifndef DREVIK_HOST_DEMOSONG_HPP
#define DREVIK_HOST_DEMOSONG_HPP

#include "host/MidiFileWriter.hpp"

namespace Drevik::Host {

// The project's own demo piece, about 26 seconds in A minor: a format 1 file with a conductor
// track (96 bpm, slowing to 80 for the closing two bars) and bass, chord, lead and pad tracks on
// MIDI channels 3, 2, 1 and 4. It shows velocity variety, the hold pedal, a pitch bend and a
// long closing pad chord. The same bytes every time.
MidiFileWriter composeDemoSong();

}  // namespace Drevik::Host

#endif
