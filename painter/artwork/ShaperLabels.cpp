#include "painter/artwork/ShaperLabels.hpp"

#include <cmath>
#include <cstdio>

namespace Drevik::ShaperLabels {

namespace {

// Adding zero turns a rounded -0 into 0, so a value just below zero does not read "-0".
std::string wholeNumber(double number, const char* suffix) {
    char text[64];
    std::snprintf(text, sizeof text, "%.f%s", std::round(number) + 0.0, suffix);
    return text;
}

}  // namespace

std::string percent(double value) { return wholeNumber(value * 100, "%"); }

std::string midiNumber(double value) { return wholeNumber(value * 127, ""); }

}  // namespace Drevik::ShaperLabels
