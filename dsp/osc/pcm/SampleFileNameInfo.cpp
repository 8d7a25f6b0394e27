/*
 * Splits a sample's file name at underscores into a name, a note and two optional numbers,
 * rejecting the whole name when one part does not fit.
 */
#include "dsp/osc/pcm/SampleFileNameInfo.hpp"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "engine/MidiNote.hpp"
#include "engine/NumberText.hpp"
#include "engine/TextSplit.hpp"

namespace Drevik::DSP::OSC::PCM {

SampleFileNameInfo extractSampleWaveFileNameInfo(const char* path) {
    const std::filesystem::path file(path ? path : "");
    std::string extension = file.extension().string();
    // Goes through unsigned char because tolower is undefined for negative char values.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    if (extension != ".wav") return {};
    const std::string stem = file.stem().string();
    const auto parts = TextSplit::fields(stem, '_');
    // pad_c3_1_127.wav gives note 60 and the numbers 1 and 127; my_pad_c3.wav has three parts and
    // is rejected.
    if (parts.size() != 2 && parts.size() != 4) return {};
    const int note = noteStrToNumber(std::string(parts[1]));
    if (note < 0 || note > 127) return {};
    SampleFileNameInfo info{true, std::string(parts[0]), note, 0, 0};
    if (parts.size() == 4) {
        const auto first = NumberText::parseInt(parts[2]);
        const auto second = NumberText::parseInt(parts[3]);
        if (!first || !second) return {};
        info.firstNumber = *first;
        info.secondNumber = *second;
    }
    return info;
}

}  // namespace Drevik::DSP::OSC::PCM
