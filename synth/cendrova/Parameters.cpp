/*
 * Builds the full parameter set with its ids, names, defaults and ranges. Each group constructor
 * turns its members into rows, an id made of group base plus offset and a pair of names, and a
 * typed factory adds range and storage rules. The members register with the manager as they are
 * built, in the order the header declares them, whatever the order of an initialiser list. Offsets
 * stay below 100 and group bases lie at least 100 apart, so ids of different groups cannot meet.
 */
#include "synth/cendrova/Parameters.hpp"

namespace Drevik::Cendrova {
namespace {

using Options = Parameter::Options;

// Ordinary parameters: seen by the host, stored in sounds and in the master state.
constexpr Options ORDINARY = Options::NONE;
// Both bits are needed: a parameter with only one of them would be missing from either the sounds
// or the master state.
constexpr SerializeWhat ORDINARY_MASK = SerializeWhat::SOUND | SerializeWhat::MASTER;
// Values the engine writes every block for the screens: never stored, never seen by the host.
constexpr Options DISPLAY_OUTPUT =
    Options::HIDDEN_FROM_HOST | Options::KEEP_ON_INITIALIZE | Options::NO_DESERIALIZE | Options::NO_SERIALIZE;
constexpr SerializeWhat DISPLAY_MASK = SerializeWhat::NOTHING;
// Display outputs notify only once they moved by at least 0.1.
constexpr std::uint32_t DISPLAY_NOTIFY_INTERVAL = 1100;

// The name prefixes of a numbered group: serialised PREFIX_n_KEY, shown as Prefix(n) Label.
struct Prefix {
    // Plain pointers are enough because the prefixes below are string literals, which live as long
    // as the program.
    const char* serialized;
    const char* display;
};
constexpr Prefix OSC{"OSC", "OSC"};
constexpr Prefix ENVELOPE{"ENV", "ENV"};
constexpr Prefix WAVE_LFO{"LFO", "LFO"};
// The one prefix whose two forms differ, so the text shown for a filter cannot be used to look up
// its serialised name.
constexpr Prefix FILTER{"FLT", "Filter"};

// One parameter: its id and names; the factories below add type, default and range.
struct Row {
    // Borrowed, not owned; it is passed on unchanged to the parameter's constructor.
    ParameterManager* manager;
    int id;
    std::string display;
    std::string serialized;
};

// A parameter of a numbered group.
Row row(ParameterManager* manager, const Prefix& prefix, const std::string& n, int id, const char* key,
        const char* label) {
    // For filter 1 with key FREQ and label Frequency this gives "Filter(1) Frequency" and
    // "FLT_1_FREQ". The number is text and goes into both names, so changing it would orphan the
    // values stored under the old name.
    return {manager, id, std::string(prefix.display) + "(" + n + ") " + label,
            std::string(prefix.serialized) + "_" + n + "_" + key};
}

// A parameter whose key and label are its whole names.
Row row(ParameterManager* manager, int id, const char* key, const char* label) { return {manager, id, label, key}; }

// The braced return builds the parameter directly in the member it initialises, with no temporary
// to copy or move. That matters because a parameter registers itself while it is built, and the
// object registered has to be the member. The other factories work the same way. The closing 0 is
// the notify interval, where display outputs pass their own.
Parameter_UInt uintParameter(const Row& r, unsigned value, unsigned minimum, unsigned maximum) {
    return {r.manager, r.id, r.display, r.serialized, value, minimum, maximum, ORDINARY, ORDINARY_MASK, 0};
}

Parameter_SInt sintParameter(const Row& r, int value, int minimum, int maximum) {
    return {r.manager, r.id, r.display, r.serialized, value, minimum, maximum, ORDINARY, ORDINARY_MASK, 0};
}

// Unipolar, for settings such as levels, times and rates.
Parameter_UFloat ufloatParameter(const Row& r, float value) {
    return {r.manager, r.id, r.display, r.serialized, value, 0.0f, 1.0f, ORDINARY, ORDINARY_MASK, 0};
}

// Bipolar, for settings that work in two directions; their default in the groups below is 0, the
// centre, so modulation amounts start without effect.
Parameter_SFloat sfloatParameter(const Row& r, float value) {
    return {r.manager, r.id, r.display, r.serialized, value, -1.0f, 1.0f, ORDINARY, ORDINARY_MASK, 0};
}

// A switch has no range to pass.
Parameter_Bool boolParameter(const Row& r, bool value) {
    return {r.manager, r.id, r.display, r.serialized, value, ORDINARY, ORDINARY_MASK, 0};
}

// A display output has no display name.
Parameter_UFloat displayOutput(const Row& r) {
    // The row's display text is dropped here: for a numbered group it would still read "LFO(1) "
    // with an empty label. The serialised name is kept, though the options and the mask both keep
    // the value out of storage.
    return {r.manager, r.id, "", r.serialized, 0.0f, 0.0f, 1.0f, DISPLAY_OUTPUT, DISPLAY_MASK, DISPLAY_NOTIFY_INTERVAL};
}

}  // namespace

// With base 11100 and number 1, P1 gets id 11110, the names "OSC(1) PARAM1" and "OSC_1_P1", and
// the same key in oscillator 2 gets id 11210. TYPE holds a catalog id, not a display position, so
// its limit of 27 must follow the highest id in the oscillator table. The level default is an
// argument because the two oscillators start differently.
Parameters::Oscillator::Oscillator(ParameterManager* m, int b, const std::string& n, float levelDefault)
    : TYPE(uintParameter(row(m, OSC, n, b + 0, "TYPE", "Type"), 0, 0, 27)),
      P1(ufloatParameter(row(m, OSC, n, b + 10, "P1", "PARAM1"), 0.5f)),
      P1_ENV(sfloatParameter(row(m, OSC, n, b + 11, "P1_ENV", "PARAM1 ENV"), 0.0f)),
      P1_LFO(sfloatParameter(row(m, OSC, n, b + 12, "P1_LFO", "PARAM1 LFO"), 0.0f)),
      P1_VEL(sfloatParameter(row(m, OSC, n, b + 13, "P1_VEL", "PARAM1 Velocity"), 0.0f)),
      P1_KEY(sfloatParameter(row(m, OSC, n, b + 14, "P1_KEY", "PARAM1 KEY"), 0.0f)),
      P2(sfloatParameter(row(m, OSC, n, b + 20, "P2", "PARAM2"), 0.0f)),
      PITCH_OCT(sintParameter(row(m, OSC, n, b + 80, "PITCH_OCT", "Pitch Octave"), 0, -2, 2)),
      PITCH_SEM(sintParameter(row(m, OSC, n, b + 81, "PITCH_SEM", "Pitch Semitone"), 0, -12, 12)),
      PITCH_CNT(sfloatParameter(row(m, OSC, n, b + 82, "PITCH_CNT", "Pitch Cent"), 0.0f)),
      PITCH_ENV(sfloatParameter(row(m, OSC, n, b + 83, "PITCH_ENV", "Pitch ENV"), 0.0f)),
      PITCH_LFO(sfloatParameter(row(m, OSC, n, b + 84, "PITCH_LFO", "Pitch LFO"), 0.0f)),
      LEVEL(ufloatParameter(row(m, OSC, n, b + 90, "LEVEL", "Level"), levelDefault)),
      LEVEL_VEL(sfloatParameter(row(m, OSC, n, b + 91, "LEVEL_VEL", "Level Velocity"), 0.0f)),
      LEVEL_ENV_A(ufloatParameter(row(m, OSC, n, b + 92, "LEVEL_ENV_A", "Level ENV-A"), 0.0f)),
      LEVEL_ENV_D(ufloatParameter(row(m, OSC, n, b + 93, "LEVEL_ENV_D", "Level ENV-D/R"), 1.0f)) {}

// Offsets match the oscillator's for the same roles, 10 to 13 for the shape control and 90 to 93
// for the level. There is only one noise, so its rows take no number and each key spells out the
// NOISE_ prefix itself. The level starts at 0, and the type limit of 6 is the highest id in the
// noise table.
Parameters::Noise::Noise(ParameterManager* m, int b)
    : NOISE_TYPE(uintParameter(row(m, b + 0, "NOISE_TYPE", "Noise Type"), 0, 0, 6)),
      NOISE_P1(ufloatParameter(row(m, b + 10, "NOISE_P1", "Noise PARAM1"), 0.5f)),
      NOISE_P1_ENV(sfloatParameter(row(m, b + 11, "NOISE_P1_ENV", "Noise PARAM1 ENV"), 0.0f)),
      NOISE_P1_LFO(sfloatParameter(row(m, b + 12, "NOISE_P1_LFO", "Noise PARAM1 LFO"), 0.0f)),
      NOISE_P1_VEL(sfloatParameter(row(m, b + 13, "NOISE_P1_VEL", "Noise PARAM1 Velocity"), 0.0f)),
      NOISE_LEVEL(ufloatParameter(row(m, b + 90, "NOISE_LEVEL", "Noise Level"), 0.0f)),
      NOISE_LEVEL_VEL(sfloatParameter(row(m, b + 91, "NOISE_LEVEL_VEL", "Noise Level Velocity"), 0.0f)),
      NOISE_LEVEL_ENV_A(ufloatParameter(row(m, b + 92, "NOISE_LEVEL_ENV_A", "Noise Level ENV-A"), 0.0f)),
      NOISE_LEVEL_ENV_D(ufloatParameter(row(m, b + 93, "NOISE_LEVEL_ENV_D", "Noise Level ENV-D/R"), 1.0f)) {}

// Sustain starts at 0, so by default the envelope rises at once, falls over its decay and stays
// down while the key is held.
Parameters::ENV::ENV(ParameterManager* m, int b, const std::string& n)
    : POSITIVE(boolParameter(row(m, ENVELOPE, n, b + 10, "POSITIVE", "Positive"), true)),
      DELAY(ufloatParameter(row(m, ENVELOPE, n, b + 40, "DELAY", "Delay"), 0.0f)),
      A(ufloatParameter(row(m, ENVELOPE, n, b + 50, "A", "Attack"), 0.0f)),
      D(ufloatParameter(row(m, ENVELOPE, n, b + 51, "D", "Decy"), 0.3f)),
      S(ufloatParameter(row(m, ENVELOPE, n, b + 52, "S", "Sastain"), 0.0f)),
      R(ufloatParameter(row(m, ENVELOPE, n, b + 53, "R", "Release"), 0.3f)) {}

// The five settings are stored with the sound; the two outputs are only carriers for the current
// block, which is why they go through displayOutput. For LFO 1 they get ids 14190 and 14191.
Parameters::LFO::LFO(ParameterManager* m, int b, const std::string& n)
    : RATE(ufloatParameter(row(m, WAVE_LFO, n, b + 10, "RATE", "Rate"), 0.5f)),
      TEMPO_SYNC(boolParameter(row(m, WAVE_LFO, n, b + 11, "TEMPO_SYNC", "TempoSync"), false)),
      WAVE(ufloatParameter(row(m, WAVE_LFO, n, b + 20, "WAVE", "Wave"), 0.25f)),
      KEY_SYNC(boolParameter(row(m, WAVE_LFO, n, b + 21, "KEY_SYNC", "KeySync"), false)),
      FALL_RISE(sfloatParameter(row(m, WAVE_LFO, n, b + 30, "FALL_RISE", "Fall/Rise"), 0.0f)),
      OUTPUT_1(displayOutput(row(m, WAVE_LFO, n, b + 90, "OUTPUT_1", ""))),
      OUTPUT_2(displayOutput(row(m, WAVE_LFO, n, b + 91, "OUTPUT_2", ""))) {}

// The rows follow the declaration order, which puts offsets 20 and 30 after 53; the ids do not
// have to rise. Frequency starts at the top of its range, and the type limit of 6 is the highest
// id in the filter table.
Parameters::Filter::Filter(ParameterManager* m, int b, const std::string& n)
    : TYPE(uintParameter(row(m, FILTER, n, b + 0, "TYPE", "Type"), 0, 0, 6)),
      FREQ(ufloatParameter(row(m, FILTER, n, b + 10, "FREQ", "Frequency"), 1.0f)),
      FREQ_ENV(sfloatParameter(row(m, FILTER, n, b + 11, "FREQ_ENV", "ENV"), 0.0f)),
      FREQ_LFO(sfloatParameter(row(m, FILTER, n, b + 12, "FREQ_LFO", "LFO"), 0.0f)),
      FREQ_VEL(sfloatParameter(row(m, FILTER, n, b + 13, "FREQ_VEL", "Velocity"), 0.0f)),
      FREQ_KEY(sfloatParameter(row(m, FILTER, n, b + 14, "FREQ_KEY", "KEY"), 0.0f)),
      ENV_A(ufloatParameter(row(m, FILTER, n, b + 50, "ENV_A", "ENV-A"), 0.0f)),
      ENV_D(ufloatParameter(row(m, FILTER, n, b + 51, "ENV_D", "ENV-D"), 0.3f)),
      ENV_S(ufloatParameter(row(m, FILTER, n, b + 52, "ENV_S", "ENV-S"), 0.0f)),
      ENV_R(ufloatParameter(row(m, FILTER, n, b + 53, "ENV_R", "ENV-R"), 0.3f)),
      RESONANCE(ufloatParameter(row(m, FILTER, n, b + 20, "RESONANCE", "Resonance"), 0.0f)),
      DRIVE(ufloatParameter(row(m, FILTER, n, b + 30, "DRIVE", "Drive"), 0.2f)) {}

// Sustain starts at 1, unlike the other envelopes, so a held note keeps its level by default.
// AMP_VELOCITY is unipolar, while the velocity amounts of the other groups can also be negative.
// The target is a choice between two values, and the LFO amount of 0 leaves it without effect
// until it is raised.
Parameters::Amp::Amp(ParameterManager* m, int b)
    : AMP_LEVEL(ufloatParameter(row(m, b + 10, "AMP_LEVEL", "AMP Level"), 0.75f)),
      AMP_VELOCITY(ufloatParameter(row(m, b + 11, "AMP_VELOCITY", "AMP Velocity"), 0.5f)),
      AMP_LFO(sfloatParameter(row(m, b + 20, "AMP_LFO", "AMP LFO"), 0.0f)),
      AMP_LFO_TGT(uintParameter(row(m, b + 21, "AMP_LFO_TGT", "AMP LFO Target"), 1, 0, 1)),
      AMP_ENV_A(ufloatParameter(row(m, b + 50, "AMP_ENV_A", "AMP ENV-A"), 0.0f)),
      AMP_ENV_D(ufloatParameter(row(m, b + 51, "AMP_ENV_D", "AMP ENV-D"), 0.3f)),
      AMP_ENV_S(ufloatParameter(row(m, b + 52, "AMP_ENV_S", "AMP ENV-S"), 1.0f)),
      AMP_ENV_R(ufloatParameter(row(m, b + 53, "AMP_ENV_R", "AMP ENV-R"), 0.1f)) {}

// Times are stored as sixteenths less one, so the defaults 1 and 2 mean two sixteenths on the left
// and three on the right, 250 ms and 375 ms at 120 beats per minute. The limit of 7 means eight
// sixteenths, a half note. With the send at 0 the delay starts unfed. DELAY_MOD_OUT is a display
// output and is not stored.
Parameters::Delay::Delay(ParameterManager* m, int b)
    : DELAY_SEND(ufloatParameter(row(m, b + 10, "DELAY_SEND", "Delay Send"), 0.0f)),
      DELAY_HPF(ufloatParameter(row(m, b + 11, "DELAY_HPF", "Delay HPF"), 0.25f)),
      DELAY_TIME_L(uintParameter(row(m, b + 20, "DELAY_TIME_L", "Delay Time L"), 1, 0, 7)),
      DELAY_TIME_R(uintParameter(row(m, b + 21, "DELAY_TIME_R", "Delay Time R"), 2, 0, 7)),
      DELAY_MOD_DEPTH(ufloatParameter(row(m, b + 22, "DELAY_MOD_DEPTH", "Delay MOD Depth"), 0.0f)),
      DELAY_MOD_RATE(ufloatParameter(row(m, b + 23, "DELAY_MOD_RATE", "Delay MOD Rate"), 0.5f)),
      DELAY_MOD_OUT(displayOutput(row(m, b + 24, "DELAY_MOD_OUT", ""))),
      DELAY_FDBK(ufloatParameter(row(m, b + 30, "DELAY_FDBK", "Delay Feedback"), 0.5f)),
      DELAY_PINGPONG(boolParameter(row(m, b + 31, "DELAY_PINGPONG", "Delay Pingpong"), true)),
      DELAY_HIDAMP(ufloatParameter(row(m, b + 32, "DELAY_HIDAMP", "Delay HiDamp"), 0.25f)) {}

// Answers false for every name, value and version and changes nothing; the parameters are unnamed
// because none is looked at.
bool Parameters::Converter::convert(const std::string& /*name*/, const std::string& /*value*/, int /*version*/) {
    return false;
}

// Only oscillator 1 starts with a level above 0; oscillator 2 and the noise start at 0. The voice
// count is built directly because displayOutput makes a float parameter; it has the same hidden,
// unstored options but no names and a notify interval of 0. The routing's limit of 19 is
// RouterItemCatalog's COUNT less one, so a new routing has to raise both. Changing a group base
// moves all ids of that group, and importantIndexes in the header lists ten of them as plain
// numbers, such as 15110 for filter 1's FREQ.
Parameters::Parameters(ParameterManager* manager)
    : osc1(manager, 11100, "1", 0.7f),
      osc2(manager, 11200, "2", 0.0f),
      noise(manager, 12100),
      env1(manager, 13100, "1"),
      env2(manager, 13200, "2"),
      lfo1(manager, 14100, "1"),
      lfo2(manager, 14200, "2"),
      filter1(manager, 15100, "1"),
      filter2(manager, 15200, "2"),
      amp(manager, 16100),
      delay(manager, 20100),
      NUM_OF_ACTIVE_VOICES(manager, 10001, "", "", 0, 0, 100, DISPLAY_OUTPUT, DISPLAY_MASK, 0),
      GLOVAL_ROUTER_ID(uintParameter(row(manager, 10100, "GLOVAL_ROUTER_ID", "Routing"), 0, 0, 19)) {}

}  // namespace Drevik::Cendrova
