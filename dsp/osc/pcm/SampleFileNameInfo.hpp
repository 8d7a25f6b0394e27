#ifndef DREVIK_DSP_OSC_PCM_SAMPLEFILENAMEINFO_HPP
#define DREVIK_DSP_OSC_PCM_SAMPLEFILENAMEINFO_HPP

#include <string>

namespace Drevik::DSP::OSC::PCM {

// What a sample file's name says: NAME_NOTE.wav or NAME_NOTE_FIRST_SECOND.wav, the note as a
// note name ("c3" is 60). Every field is false, empty or 0 unless valid.
struct SampleFileNameInfo {
    bool valid = false;
    std::string name;
    int note = 0;  // 0..127
    int firstNumber = 0;
    int secondNumber = 0;
};

// Reads the name of a ".wav" file (the extension in any case): strkstr-ap_c3.wav gives the
// name strkstr-ap and note 60. Any other extension, number of underscore-separated parts, a
// note outside 0..127 or a number that does not read gives an invalid result.
SampleFileNameInfo extractSampleWaveFileNameInfo(const char* path);

}  // namespace Drevik::DSP::OSC::PCM

#endif
