/*
 * Looks up note frequencies in a table and works out note numbers from names. A name is lowered in
 * case, then its length decides which characters are the accidental, the minus sign and the octave
 * digit.
 */
#include "engine/MidiNote.hpp"

#include <algorithm>
#include <array>

namespace Drevik {
namespace {

// Built by repeated multiplication from the frequency of note 0.
const std::array<double, 256>& noteFrequencies() {
    // Built once, on the first call; the language makes that initialisation thread-safe, and later
    // calls only read.
    static const std::array<double, 256> table = [] {
        std::array<double, 256> frequencies{};
        double frequency = 8.175798915636872;
        for (double& entry : frequencies) {
            entry = frequency;
            frequency *= 1.059463094359;
        }
        return frequencies;
    }();
    return table;
}

char toLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

int letterValue(char letter) {
    switch (letter) {
        case 'a':
            return 9;
        case 'b':
            return 11;
        case 'c':
            return 0;
        case 'd':
            return 2;
        case 'e':
            return 4;
        case 'f':
            return 5;
        case 'g':
            return 7;
        default:
            return 0;
    }
}

}  // namespace

float NoteNumberToHz(int note) {
    return static_cast<float>(noteFrequencies()[static_cast<std::size_t>(std::clamp(note, 0, 255))]);
}

int noteStrToNumber(const std::string& name) {
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(), toLower);
    if (lower.size() < 2 || lower.size() > 4) {
        return 0;
    }
    const int letter = letterValue(lower[0]);
    const int octave = lower.back() - '0';
    if (lower.size() == 2) {
        // The offset 24 is the C of octave 0, so "a3" gives 9 + 36 + 24 = 69.
        return letter + 12 * octave + 24;
    }
    if (lower.size() == 3) {
        switch (lower[1]) {
            case '#':
                return letter + 12 * octave + 25;
            // In second place a 'b' is a flat, one semitone down: "bb3" gives 11 + 36 + 23 = 70.
            case 'b':
                return letter + 12 * octave + 23;
            case '-':
                // A minus sign makes the octave count downwards: "c-1" gives 0 + 24 - 12 = 12.
                return letter + 24 - 12 * octave;
            default:
                return 0;
        }
    }
    // Four characters are accepted only as letter, accidental, minus sign and octave: "bb-1" gives
    // 11 + 23 - 12 = 22.
    if (lower[2] != '-') {
        return 0;
    }
    switch (lower[1]) {
        case '#':
            return letter + 25 - 12 * octave;
        case 'b':
            return letter + 23 - 12 * octave;
        default:
            return 0;
    }
}

}  // namespace Drevik
