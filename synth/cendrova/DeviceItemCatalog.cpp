/*
 * Holds the pick lists for oscillators, noises, filters and routings, and the lookups over them.
 * Each subclass constructor hands its table to the base once; at then serves a picker by display
 * position, while find goes from a parameter's value to its entry through indexOf. Position and id
 * are separate numbers: a row may move in the display order without changing what its id selects.
 * Lookups answer references, those to real entries pointing into the catalog's own vector and so
 * holding only while the catalog lives.
 */
#include "synth/cendrova/DeviceItemCatalog.hpp"

#include <algorithm>

namespace Drevik::Cendrova {
namespace {

// Only the flag tells this item from a real one: its id stays 0, which is also the id of the first
// entry in each table.
DeviceItem nullItem() {
    DeviceItem item;
    item.isNull = true;
    return item;
}

// What at and find answer when they find nothing; each has its own.
const DeviceItem& notFoundByPosition() {
    // Built on the first miss and kept until the program ends, so the reference stays valid; the
    // language builds it once even when several threads miss together.
    static const DeviceItem item = nullItem();
    return item;
}

const DeviceItem& notFoundById() {
    static const DeviceItem item = nullItem();
    return item;
}

}  // namespace

const DeviceItem& DeviceItemCatalog::at(unsigned index) const {
    // The index is unsigned, so one comparison covers every bad value: a -1 passed on from indexOf
    // becomes a huge number and gets the null item.
    return index < items_.size() ? items_[index] : notFoundByPosition();
}

const DeviceItem& DeviceItemCatalog::find(unsigned id) const {
    const int index = indexOf(id);
    // The sign is tested before the cast, since -1 as unsigned would index far outside the vector.
    return index < 0 ? notFoundById() : items_[static_cast<unsigned>(index)];
}

int DeviceItemCatalog::indexOf(unsigned id) const {
    // The ids are not sorted, so the scan is linear: among the oscillators id 24 is found at
    // position 6 and id 6 at position 9.
    const auto found =
        std::find_if(items_.begin(), items_.end(), [id](const DeviceItem& item) { return item.id == id; });
    return found == items_.end() ? -1 : static_cast<int>(found - items_.begin());
}

// The highest id, 27, is also the upper bound of the oscillator's TYPE parameter, so a further
// type needs a new id and a wider range there. Renumbering a row would make stored sounds select
// another type.
OscItemCatalog::OscItemCatalog()
    : DeviceItemCatalog({
          {0, "basic_saw", "Wave", "Sub", false},
          {1, "basic_pulse", "Width", "Sub", false},
          {2, "basic_triangle", "Wave", "Sub", false},
          {3, "basic_3xsaw", "Detune", "5th", false},
          {4, "basic_3xsqu", "Detune", "5th", false},
          {5, "basic_fmsaw", "FM", "Sub", false},
          {24, "basic_syncsaw", "Freq", "Sub", false},
          {25, "basic_am", "Freq", "Wave", false},
          {26, "basic_unstable", "wave", "Stability", false},
          {6, "basic_pitchnoise", "Resonance", "Sine", false},
          {7, "fm_4_1", "Depth", "Ratio", false},
          {8, "fm_3_1", "Depth", "Ratio", false},
          {9, "fm_2_1", "Depth", "Ratio", false},
          {10, "fm_1_1", "Depth", "Ratio", false},
          {11, "fm_1_2", "Depth", "Ratio", false},
          {12, "fm_1_3", "Depth", "Ratio", false},
          {13, "fm_1_4", "Depth", "Ratio", false},
          {14, "fm_1_5", "Depth", "Ratio", false},
          {15, "fm_1_6", "Depth", "Ratio", false},
          {16, "fm_1_7", "Depth", "Ratio", false},
          {17, "fm_1_8", "Depth", "Ratio", false},
          {18, "pyscl_plkstr", "Stiffness", "Color", false},
          {19, "pyscl_strkstr", "Stiffness", "Color", false},
          {20, "pyscl_bowstr", "Stiffness", "Color", false},
          {21, "pyscl_blwpipe", "Stiffness", "Color", false},
          {22, "pyscl_bell", "Stiffness", "Color", false},
          {23, "pyscl_robot", "Vowel", "Resonance", false},
          {27, "pyscl_breath", "Vowel", "Resonance", false},
      }) {}

NoiseItemCatalog::NoiseItemCatalog()
    : DeviceItemCatalog({
          {0, "noise_lpf", "Frequency", "", false},
          {1, "noise_bpf", "Frequency", "", false},
          {2, "noise_hpf", "Frequency", "", false},
          {3, "noise_grain", "Density", "", false},
          {4, "noise_digital", "Pitch", "", false},
          {5, "pulse_click", "Density", "", false},
          {6, "pulse_sand", "Density", "", false},
      }) {}

FilterItemCatalog::FilterItemCatalog()
    : DeviceItemCatalog({
          {0, "flt_lp12", "Frequency", "Resonance", false},
          {1, "flt_lp24", "Frequency", "Resonance", false},
          {2, "flt_bp", "Frequency", "Resonance", false},
          {3, "flt_hp", "Frequency", "Resonance", false},
          {4, "flt_notch", "Frequency", "Resonance", false},
          {5, "flt_comb_pos", "Frequency", "Resonance", false},
          {6, "flt_comb_neg", "Frequency", "Resonance", false},
      }) {}

// Display order first leaves id order at position 5: at(5) answers id 7, while find(5) answers the
// entry at position 6. In id 0, one oscillator has a filter to itself and the other shares the
// second filter with the noise.
RouterItemCatalog::RouterItemCatalog()
    : DeviceItemCatalog({
          {0, "OF+(O+N)F", "", "", false},     {1, "(O+O)F+NF", "", "", false},     {2, "OF+OF+N", "", "", false},
          {3, "OF+O+NF", "", "", false},       {4, "(O+O+N)FF", "", "", false},     {7, "(O+(O+N)F)F", "", "", false},
          {5, "((O+O)F+N)F", "", "", false},   {8, "O+(O+N)FF", "", "", false},     {6, "(O+O)FF+N", "", "", false},
          {9, "OFF+O+N", "", "", false},       {11, "O+O+NFF", "", "", false},      {10, "(OF+O+N)F", "", "", false},
          {12, "(O+O+NF)F", "", "", false},    {18, "(OF+O)F+N", "", "", false},    {19, "O+(O+NF)F", "", "", false},
          {13, "(O+O+N)(F+F)", "", "", false}, {14, "(O+O)(F+F)+N", "", "", false}, {15, "O+(O+N)(F+F)", "", "", false},
          {16, "OF+(O+O)F+N", "", "", false},  {17, "O+(O+N)F+NF", "", "", false},
      }) {}

}  // namespace Drevik::Cendrova
