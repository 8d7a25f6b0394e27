/*
 * Builds the sound documents the product ships with by setting an engine's parameters in code,
 * then writes them out as files. A shaping function sets only what departs from the engine's
 * initial sound, so it gives the intended result only on an engine that has just been initialised.
 * The table pairs each function with a name and a volume. factorySoundDocument resets the engine,
 * runs the shape, applies the volume and serializes, and writeFactorySounds repeats that on one
 * shared engine for the whole table.
 */
#include "host/FactorySounds.hpp"

#include "engine/Filesystem.hpp"
#include "host/CatalogIds.hpp"
#include "host/EngineHost.hpp"
#include "host/FileError.hpp"
#include "plugin/Core.hpp"

namespace Drevik::Host {
namespace {

using Engine = Cendrova::AudioEngine;
using Parameters = Cendrova::Parameters;

// Every parameter write in this file carries this token and event type.
constexpr auto DOCUMENT = ParameterObserver::TOKEN_DOCUMENT;
constexpr auto PLAIN = AutomationEventType::NO_GESTURE;

// Concrete values through the typed setters.
void set(Parameter_UInt& p, unsigned v) { p.setValue(v, DOCUMENT, PLAIN); }
// The parameter's class picks the overload, and the value is converted to that overload's type
// with no range check here: a negative float for a Parameter_UFloat would compile.
void set(Parameter_SInt& p, int v) { p.setValue(v, DOCUMENT, PLAIN); }
void set(Parameter_UFloat& p, float v) { p.setValue(v, DOCUMENT, PLAIN); }
void set(Parameter_SFloat& p, float v) { p.setValue(v, DOCUMENT, PLAIN); }
void set(Parameter_Bool& p, bool v) { p.setValue(v, DOCUMENT, PLAIN); }

using namespace CatalogIds;

// Amp prefixes its envelope fields, so it needs its own overload. Sustain is a level while the
// other three govern how the stages move; the sounds below pass 0 to 1 for all four.
void adsr(Parameters::Amp& amp, float a, float d, float s, float r) {
    set(amp.AMP_ENV_A, a);
    set(amp.AMP_ENV_D, d);
    set(amp.AMP_ENV_S, s);
    set(amp.AMP_ENV_R, r);
}
void adsr(Parameters::ENV& env, float a, float d, float s, float r) {
    set(env.A, a);
    set(env.D, d);
    set(env.S, s);
    set(env.R, r);
}
// A filter holds its envelope in its own fields, apart from env1 and env2, so setting one leaves
// the others as they were.
void filterEnvelope(Parameters::Filter& filter, float a, float d, float s, float r) {
    set(filter.ENV_A, a);
    set(filter.ENV_D, d);
    set(filter.ENV_S, s);
    set(filter.ENV_R, r);
}
// The two times are whole-number settings, not seconds; the sounds below use 0 to 7. A sound that
// never calls this, such as pulseBass, keeps the delay of the initial sound.
void delay(Parameters::Delay& delay, float send, float feedback, unsigned left, unsigned right) {
    set(delay.DELAY_SEND, send);
    set(delay.DELAY_FDBK, feedback);
    set(delay.DELAY_TIME_L, left);
    set(delay.DELAY_TIME_R, right);
}

// ---- Virtual analogue

void warmSawPad(Engine& e) {
    Parameters& p = e.parameters;
    set(p.osc1.LEVEL, 0.6f);
    set(p.osc2.LEVEL, 0.55f);
    set(p.osc2.PITCH_CNT, 0.12f);
    set(p.filter1.FREQ, 0.55f);
    set(p.filter1.RESONANCE, 0.15f);
    set(p.filter1.FREQ_ENV, -0.35f);
    filterEnvelope(p.filter1, 0.45f, 0.6f, 0.5f, 0.5f);
    adsr(p.amp, 0.4f, 0.5f, 0.9f, 0.55f);
    set(p.lfo1.RATE, 0.35f);
    set(p.osc2.PITCH_LFO, -0.06f);
    delay(p.delay, 0.25f, 0.45f, 2, 3);
}

void softSawKeys(Engine& e) {
    Parameters& p = e.parameters;
    set(p.osc1.LEVEL, 0.6f);
    set(p.osc2.LEVEL, 0.45f);
    set(p.osc2.PITCH_CNT, -0.08f);
    set(p.filter1.FREQ, 0.5f);
    set(p.filter1.RESONANCE, 0.1f);
    set(p.filter1.FREQ_ENV, 0.3f);
    set(p.filter1.FREQ_VEL, 0.3f);
    filterEnvelope(p.filter1, 0.02f, 0.55f, 0.35f, 0.4f);
    adsr(p.amp, 0.03f, 0.55f, 0.7f, 0.4f);
    delay(p.delay, 0.25f, 0.35f, 2, 3);
}

void pulseBass(Engine& e) {
    Parameters& p = e.parameters;
    set(p.osc1.TYPE, Osc::PULSE);
    set(p.osc1.P1, 0.3f);
    set(p.osc2.LEVEL, 0.5f);
    set(p.osc2.PITCH_OCT, -1);
    set(p.filter1.TYPE, Filter::LP24);
    set(p.filter1.FREQ, 0.35f);
    set(p.filter1.RESONANCE, 0.4f);
    set(p.filter1.FREQ_ENV, 0.45f);
    // With sustain at 0 the envelope's push on the cutoff is gone after the decay, so a held note
    // settles at the base FREQ of 0.35 while the amp still holds at 0.7.
    filterEnvelope(p.filter1, 0.0f, 0.3f, 0.0f, 0.2f);
    adsr(p.amp, 0.0f, 0.5f, 0.7f, 0.12f);
    // Mono mode and portamento live in the common parameters, not in e.parameters, which is why a
    // shape receives the whole engine.
    auto& common = e.commonParameters()->common;
    // Mono, every note struck anew: legato would let overlapping notes fade into the sustain.
    set(common.monoMode, 1u);
    set(common.portamento, 0.25f);
}

void detunedLead(Engine& e) {
    Parameters& p = e.parameters;
    set(p.osc1.TYPE, Osc::TRIPLE_SAW);
    set(p.osc1.P1, 0.4f);
    set(p.filter1.FREQ, 0.7f);
    set(p.filter1.RESONANCE, 0.2f);
    set(p.lfo1.RATE, 0.6f);
    set(p.osc1.PITCH_LFO, -0.1f);
    set(p.amp.AMP_LEVEL, 0.9f);
    adsr(p.amp, 0.02f, 0.4f, 0.85f, 0.3f);
    delay(p.delay, 0.35f, 0.4f, 2, 5);
    auto& common = e.commonParameters()->common;
    set(common.monoMode, 1u);
    set(common.portamento, 0.2f);
}

void syncSweep(Engine& e) {
    Parameters& p = e.parameters;
    set(p.osc1.TYPE, Osc::SYNC_SAW);
    set(p.osc1.P1, 0.25f);
    set(p.osc1.P1_ENV, -0.7f);
    // P1_ENV above only sets an amount; without these values the sweep would follow whatever shape
    // env1 has in the initial sound.
    adsr(p.env1, 0.5f, 0.65f, 0.2f, 0.4f);
    set(p.filter1.FREQ, 0.8f);
    adsr(p.amp, 0.0f, 0.5f, 0.8f, 0.3f);
    delay(p.delay, 0.25f, 0.35f, 2, 3);
}

// ---- FM

void fmTinePiano(Engine& e) {
    Parameters& p = e.parameters;
    set(p.osc1.TYPE, Osc::FM_1_1);
    set(p.osc1.P1, 0.35f);
    set(p.osc1.P1_VEL, 0.4f);
    set(p.osc1.LEVEL_ENV_D, 0.7f);
    set(p.osc2.TYPE, Osc::FM_1_4);
    set(p.osc2.LEVEL, 0.25f);
    set(p.osc2.P1, 0.3f);
    set(p.osc2.LEVEL_ENV_D, 0.35f);
    // The second oscillator's level decay, 0.35, is half the first one's 0.7, so its part of the
    // tone fades sooner and leaves the first to ring on.
    adsr(p.amp, 0.0f, 0.65f, 0.15f, 0.4f);
    set(p.amp.AMP_LFO, 0.15f);
    set(p.lfo2.RATE, 0.45f);
}

void fmBell(Engine& e) {
    Parameters& p = e.parameters;
    set(p.osc1.TYPE, Osc::FM_1_7);
    set(p.osc1.P1, 0.6f);
    set(p.osc1.P1_ENV, -0.5f);
    adsr(p.env1, 0.0f, 0.6f, 0.0f, 0.6f);
    // Sustain 0 lets the note die away even while the key is held; the long release keeps an early
    // key-up from cutting it short.
    adsr(p.amp, 0.0f, 0.8f, 0.0f, 0.7f);
    delay(p.delay, 0.25f, 0.35f, 3, 5);
}

// ---- Physical models

void pluckedHarp(Engine& e) {
    Parameters& p = e.parameters;
    set(p.osc1.TYPE, Osc::PLUCKED);
    set(p.osc1.P1, 0.5f);
    set(p.osc1.P2, 0.2f);
    set(p.filter1.FREQ, 0.8f);
    adsr(p.amp, 0.0f, 0.7f, 0.0f, 0.5f);
    delay(p.delay, 0.25f, 0.3f, 1, 2);
}

void struckKeys(Engine& e) {
    Parameters& p = e.parameters;
    set(p.osc1.TYPE, Osc::STRUCK);
    set(p.osc1.P1, 0.4f);
    set(p.osc1.P2, -0.1f);
    adsr(p.amp, 0.0f, 0.75f, 0.1f, 0.45f);
    delay(p.delay, 0.25f, 0.25f, 0, 1);
}

void bowedStrings(Engine& e) {
    Parameters& p = e.parameters;
    set(p.osc1.TYPE, Osc::BOWED);
    set(p.osc1.P1, 0.45f);
    set(p.lfo1.RATE, 0.55f);
    set(p.osc1.PITCH_LFO, -0.08f);
    set(p.lfo1.FALL_RISE, 0.5f);
    adsr(p.amp, 0.35f, 0.5f, 1.0f, 0.5f);
    delay(p.delay, 0.25f, 0.3f, 2, 3);
}

void breathyPipe(Engine& e) {
    Parameters& p = e.parameters;
    set(p.osc1.TYPE, Osc::BLOWN);
    set(p.osc1.P1, 0.5f);
    set(p.noise.NOISE_TYPE, Noise::BAND_PASS);
    set(p.noise.NOISE_LEVEL, 0.15f);
    set(p.noise.NOISE_P1, 0.7f);
    adsr(p.amp, 0.2f, 0.5f, 0.9f, 0.4f);
    delay(p.delay, 0.2f, 0.3f, 2, 3);
}

void glassBell(Engine& e) {
    Parameters& p = e.parameters;
    set(p.osc1.TYPE, Osc::BELL);
    set(p.osc1.P1, 0.6f);
    set(p.osc1.P2, 0.3f);
    adsr(p.amp, 0.0f, 0.85f, 0.0f, 0.75f);
    delay(p.delay, 0.3f, 0.45f, 3, 7);
}

void robotVoice(Engine& e) {
    Parameters& p = e.parameters;
    set(p.osc1.TYPE, Osc::ROBOT);
    set(p.osc1.P1, 0.5f);
    set(p.osc1.P2, 0.4f);
    set(p.osc1.P1_LFO, -0.6f);
    set(p.lfo1.RATE, 0.4f);
    set(p.lfo1.TEMPO_SYNC, true);
    adsr(p.amp, 0.05f, 0.5f, 0.9f, 0.3f);
    delay(p.delay, 0.3f, 0.4f, 1, 2);
    set(e.commonParameters()->common.monoMode, 1u);
}

// ---- Noise, filters and routings

void windNoise(Engine& e) {
    // Setting osc1's level to 0 leaves the noise to carry the sound. The two LFOs get different
    // rates, 0.2 and 0.25, so their movements drift against each other rather than repeating
    // together.
    Parameters& p = e.parameters;
    set(p.osc1.LEVEL, 0.0f);
    set(p.noise.NOISE_TYPE, Noise::BAND_PASS);
    set(p.noise.NOISE_LEVEL, 0.8f);
    set(p.noise.NOISE_P1, 0.5f);
    set(p.noise.NOISE_P1_LFO, -0.7f);
    set(p.lfo1.RATE, 0.2f);
    set(p.filter1.TYPE, Filter::BAND_PASS);
    set(p.filter1.FREQ, 0.6f);
    set(p.filter1.RESONANCE, 0.6f);
    set(p.filter1.FREQ_LFO, 0.5f);
    set(p.lfo2.RATE, 0.25f);
    set(p.amp.AMP_LFO, 0.7f);
    adsr(p.amp, 0.5f, 0.5f, 1.0f, 0.7f);
}

void dualFilterPad(Engine& e) {
    // The two sounds that set filter2 are also the two that choose a routing; keep those settings
    // together when copying from either.
    Parameters& p = e.parameters;
    set(p.GLOVAL_ROUTER_ID, Routing::PARALLEL_FILTERS);
    set(p.osc2.TYPE, Osc::TRIANGLE);
    set(p.osc2.LEVEL, 0.5f);
    set(p.osc2.PITCH_OCT, 1);
    set(p.noise.NOISE_TYPE, Noise::GRAIN);
    set(p.noise.NOISE_LEVEL, 0.1f);
    set(p.filter1.TYPE, Filter::HIGH_PASS);
    set(p.filter1.FREQ, 0.55f);
    set(p.filter2.TYPE, Filter::COMB_POSITIVE);
    set(p.filter2.FREQ, 0.5f);
    set(p.filter2.RESONANCE, 0.5f);
    set(p.filter2.FREQ_LFO, 0.3f);
    set(p.lfo2.RATE, 0.3f);
    adsr(p.amp, 0.5f, 0.5f, 1.0f, 0.6f);
    delay(p.delay, 0.3f, 0.5f, 2, 3);
}

void resonantSweep(Engine& e) {
    // PITCH_SEM 7 puts osc2 seven semitones, a fifth, above its normal pitch.
    Parameters& p = e.parameters;
    set(p.GLOVAL_ROUTER_ID, Routing::SERIAL_FILTERS);
    set(p.osc2.TYPE, Osc::PULSE);
    set(p.osc2.LEVEL, 0.5f);
    set(p.osc2.PITCH_SEM, 7);
    set(p.filter1.TYPE, Filter::LP24);
    set(p.filter1.FREQ, 0.4f);
    set(p.filter1.RESONANCE, 0.7f);
    set(p.filter1.FREQ_ENV, 0.6f);
    filterEnvelope(p.filter1, 0.3f, 0.6f, 0.3f, 0.5f);
    // Same four values as filter1's envelope above, so the two move in step; change both together
    // to keep that.
    adsr(p.env2, 0.3f, 0.6f, 0.3f, 0.5f);
    set(p.filter2.TYPE, Filter::LP12);
    set(p.filter2.FREQ, 0.75f);
    adsr(p.amp, 0.05f, 0.5f, 0.8f, 0.4f);
    delay(p.delay, 0.25f, 0.4f, 2, 5);
}

// ---- Arpeggiator

void arpPluck(Engine& e) {
    Parameters& p = e.parameters;
    set(p.osc2.TYPE, Osc::PULSE);
    set(p.osc2.LEVEL, 0.4f);
    set(p.osc2.PITCH_OCT, 1);
    set(p.filter1.TYPE, Filter::LP24);
    set(p.filter1.FREQ, 0.55f);
    set(p.filter1.RESONANCE, 0.3f);
    set(p.filter1.FREQ_ENV, 0.6f);
    filterEnvelope(p.filter1, 0.0f, 0.3f, 0.0f, 0.2f);
    adsr(p.amp, 0.0f, 0.45f, 0.2f, 0.2f);
    delay(p.delay, 0.4f, 0.45f, 2, 3);
    set(e.commonParameters()->common.arpeggiator, true);
    // The pattern is separate from the parameters and is handed over whole, so fields and steps
    // not touched below keep the defaults of a fresh ArpeggiatorData.
    ArpeggiatorData data;
    data.style = 2;  // up-down
    data.octaveRange = 1;
    data.duration = 0.6f;
    data.swing = 0.2f;
    // Steps count from 0, so the accents fall on the first step of each group of four.
    for (unsigned step : {0u, 4u, 8u, 12u}) data.steps[step].accent = true;
    data.steps[7].staccato = true;
    data.steps[15].active = false;
    // Edits to the local pattern reach the engine only through this call.
    e.setArpeggiatorData(data);
}

}  // namespace

const std::vector<FactorySound>& factorySounds() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. A volume belongs to its shape: altering levels, filters or envelopes above calls for
    // measuring it again (they run from 0.231 for Struck Keys to 0.91 for Arp Pluck). Names also
    // become file names, so they must be unique and valid as such.
    static const std::vector<FactorySound> sounds = {
        {"Soft Saw Keys", softSawKeys, 0.702f},
        {"Warm Saw Pad", warmSawPad, 0.619f},
        {"Pulse Bass", pulseBass, 0.894f},
        {"Detuned Lead", detunedLead, 0.89f},
        {"Sync Sweep", syncSweep, 0.657f},
        {"FM Tine Piano", fmTinePiano, 0.704f},
        {"FM Bell", fmBell, 0.499f},
        {"Plucked Harp", pluckedHarp, 0.886f},
        {"Struck Keys", struckKeys, 0.231f},
        {"Bowed Strings", bowedStrings, 0.477f},
        {"Breathy Pipe", breathyPipe, 0.37f},
        {"Glass Bell", glassBell, 0.552f},
        {"Robot Voice", robotVoice, 0.619f},
        {"Wind Noise", windNoise, 0.795f},
        {"Dual Filter Pad", dualFilterPad, 0.443f},
        {"Resonant Sweep", resonantSweep, 0.394f},
        {"Arp Pluck", arpPluck, 0.91f},
    };
    return sounds;
}

std::string factorySoundDocument(Cendrova::AudioEngine& engine, const FactorySound& sound) {
    // Has to come first: the engine may still hold the previous sound, and settings the next shape
    // doesn't mention would leak into its document.
    engine.initialize(SerializeWhat::SOUND_PRESET, SerializeWhere::FILE);
    // Runs before the volume is set, so the table's volume wins over anything a shape does to it.
    sound.shape(engine);
    set(engine.commonParameters()->common.volume, sound.volume);
    return engine.serialize(SerializeWhat::SOUND_PRESET, SerializeWhere::FILE);
}

void writeFactorySounds(const std::filesystem::path& folder) {
    // Makes missing parent folders too and accepts a folder that exists; a failure here throws
    // std::filesystem::filesystem_error, not FileError.
    std::filesystem::create_directories(folder);
    EngineHost host;
    const std::string extension = "." + Core::documentKinds().soundPresetExtension;
    for (const FactorySound& sound : factorySounds()) {
        const std::filesystem::path file = folder / (sound.name + extension);
        // The first file that fails ends the loop; files written before it stay in the folder.
        if (!filesystem::writeTextToFile(file.string(), factorySoundDocument(host.engine(), sound), false)) {
            throw FileError("cannot write " + file.string());
        }
    }
}

}  // namespace Drevik::Host
