#ifndef DREVIK_ENGINE_MIDINOTE_HPP
#define DREVIK_ENGINE_MIDINOTE_HPP

#include <string>

namespace Drevik {

// Frequency of a note number in Hz (69 is 440 Hz); numbers are clamped to 0..255.
float NoteNumberToHz(int note);

// Note number of a note name such as "C3" (60), "a3" (69), "C#-1" (13) or "Eb2" (51).
// An unknown letter counts as C; a name of any other form gives 0.
int noteStrToNumber(const std::string& name);

}  // namespace Drevik

#endif
