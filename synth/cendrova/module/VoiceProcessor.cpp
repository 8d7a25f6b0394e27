/*
 * Renders one voice's block in three stages: the envelopes and LFOs advance, a routing picked by
 * index from a table of member functions turns oscillators, noise and filters into one mono
 * signal, and the amplifier makes left and right from that. Signals travel between the stages as
 * bare pointers to sample buffers. The three mix buffers are shared by the routings, and no
 * routing writes the same one twice. Note on, note off and kill are passed down to the modules.
 */
#include "synth/cendrova/module/VoiceProcessor.hpp"

#include <algorithm>

#include "synth/cendrova/module/ModuleConventions.hpp"

namespace Drevik::Cendrova::Module {

// Growing may move the data and the next call overwrites it, so an earlier result of this buffer
// must not be kept past that call. The sum is neither scaled nor clipped: 0.8 and 0.7 give 1.5.
float* VoiceProcessor::AudioBufferEX::mix(const float* a, const float* b, unsigned n) {
    float* out = grow(buffer_, n);
    for (unsigned i = 0; i < n; ++i) {
        out[i] = a[i] + b[i];
    }
    return out;
}

// Clears the whole buffer, which may be longer than n: after a block of 512, a call for 64 still
// clears 512 samples.
float* VoiceProcessor::AudioBufferEX::silence(unsigned n) {
    grow(buffer_, n);
    std::fill(buffer_.begin(), buffer_.end(), 0.0f);
    return buffer_.data();
}

void VoiceProcessor::AudioBufferEX::reserve(unsigned maxFrames) { grow(buffer_, maxFrames); }

// The position in the table is the routing id, so the order must match the numbered functions
// below: entry 2 is OFpOFpN_process. COUNT has to equal the number of entries, because a larger
// one would leave null pointers that the range test in process lets through.
const VoiceProcessor::Routing VoiceProcessor::ROUTINGS[RouterItemCatalog::COUNT] = {
    &VoiceProcessor::OFpbOpNdF_process,    &VoiceProcessor::bOpOdFpNF_process,    &VoiceProcessor::OFpOFpN_process,
    &VoiceProcessor::OFpOpNF_process,      &VoiceProcessor::bOpOpNdFF_process,    &VoiceProcessor::bbOpOdFpNdF_process,
    &VoiceProcessor::bOpOdFFpN_process,    &VoiceProcessor::bOpbOpNdFdF_process,  &VoiceProcessor::OpbOpNdFF_process,
    &VoiceProcessor::OFFpOpN_process,      &VoiceProcessor::bOFpOpNdF_process,    &VoiceProcessor::OpOpNFF_process,
    &VoiceProcessor::bOpOpNFdF_process,    &VoiceProcessor::bOpOpNdbFpFd_process, &VoiceProcessor::bOpOdbFpFdpN_process,
    &VoiceProcessor::OpbOpNdbFpFd_process, &VoiceProcessor::OFpbOpOdFpN_process,  &VoiceProcessor::OpbOpNdFpNF_process,
    &VoiceProcessor::bOFpOdFpN_process,    &VoiceProcessor::OpbOpNFdF_process,
};

void VoiceProcessor::process(float* left, float* right, unsigned n, float sampleRate, const Clock& clock,
                             const iVoice::NoteInformation& note, AudioQuality quality, Instrument* instrument,
                             const Parameters& parameters) {
    // An empty block changes nothing: no module advances, and left and right are not touched.
    if (n == 0) return;
    const Block block{n, sampleRate, clock, note, quality, instrument, parameters};
    // The modulators run before the routing because the sound modules and the amplifier are handed
    // these four objects; run later, they would offer the values of the block before.
    env1_.process(n, sampleRate, clock, note, quality, instrument, parameters, parameters.env1);
    env2_.process(n, sampleRate, clock, note, quality, instrument, parameters, parameters.env2);
    lfo1_.process(n, sampleRate, clock, note, quality, instrument, parameters, parameters.lfo1);
    lfo2_.process(n, sampleRate, clock, note, quality, instrument, parameters, parameters.lfo2);

    // A routing value beyond the table (outside the parameter's range) renders silence; the
    // amplifier still runs, so the voice ends as usual.
    const auto routing = static_cast<unsigned>(valueOf(parameters.GLOVAL_ROUTER_ID));
    // routing is unsigned, so one comparison bounds the index. Id 4 calls bOpOpNdFF_process, while
    // an id equal to COUNT falls to silence; mix0_ is free for that since no routing runs.
    const float* signal = routing < RouterItemCatalog::COUNT ? (this->*ROUTINGS[routing])(block) : mix0_.silence(n);

    // Runs last, on the finished mono signal. Its envelope is what isActive reports, so this call
    // also decides when the voice ends.
    amplifire_.process(left, right, signal, n, sampleRate, clock, note, quality, instrument, parameters, env1_, env2_,
                       lfo1_, lfo2_, parameters.amp);
}

void VoiceProcessor::noteOn(Instrument* instrument, VoicingType voicing, int startNote, int note, int velocity,
                            int pressure, const Parameters& parameters) {
    env1_.noteOn(voicing);
    env2_.noteOn(voicing);
    lfo1_.noteOn(voicing);
    lfo2_.noteOn(voicing);
    osc1_.noteOn(instrument, voicing, startNote, note, velocity, pressure, parameters.osc1);
    osc2_.noteOn(instrument, voicing, startNote, note, velocity, pressure, parameters.osc2);
    noise_.noteOn(instrument, voicing, startNote, note, velocity, pressure, parameters.noise);
    filter1_.noteOn(instrument, voicing, startNote, note, velocity, pressure, parameters.filter1);
    filter2_.noteOn(instrument, voicing, startNote, note, velocity, pressure, parameters.filter2);
    amplifire_.noteOn(instrument, voicing, startNote, note, velocity, pressure, parameters.amp);
}

// Starts the release rather than ending the voice: process has to go on being called until
// isActive turns false. The LFOs get no call here.
void VoiceProcessor::noteOff(int note, int velocity, int pressure, const Parameters& /*parameters*/) {
    env1_.noteOff();
    env2_.noteOff();
    osc1_.noteOff(note, velocity, pressure);
    osc2_.noteOff(note, velocity, pressure);
    noise_.noteOff();
    filter1_.noteOff();
    filter2_.noteOff();
    amplifire_.noteOff();
}

// Unlike noteOff this reaches the LFOs too. The mix buffers need no clearing, since a routing
// writes each one before reading it.
void VoiceProcessor::kill() {
    env1_.kill();
    env2_.kill();
    lfo1_.kill();
    lfo2_.kill();
    osc1_.kill();
    osc2_.kill();
    noise_.kill();
    filter1_.kill();
    filter2_.kill();
    amplifire_.kill();
}

// All three mix buffers grow although mix2_ serves only routings 13 to 17, because the routing can
// change from one block to the next.
void VoiceProcessor::reserve(unsigned maxFrames) {
    osc1_.reserve(maxFrames);
    osc2_.reserve(maxFrames);
    noise_.reserve(maxFrames);
    filter1_.reserve(maxFrames);
    filter2_.reserve(maxFrames);
    amplifire_.reserve(maxFrames);
    mix0_.reserve(maxFrames);
    mix1_.reserve(maxFrames);
    mix2_.reserve(maxFrames);
}

void VoiceProcessor::prepareTypes(const Parameters& parameters) {
    osc1_.checkImple(parameters.osc1);
    osc2_.checkImple(parameters.osc2);
    noise_.checkImple(parameters.noise);
    filter1_.checkImple(parameters.filter1);
    filter2_.checkImple(parameters.filter2);
}

// The samples returned must survive the runs of the other modules, since some routings, such as 8
// and 19, read them last.
float* VoiceProcessor::O1(const Block& b) {
    return osc1_.process(b.n, b.sampleRate, b.clock, b.note, b.quality, b.instrument, b.parameters, env1_, env2_, lfo1_,
                         lfo2_, b.parameters.osc1);
}

float* VoiceProcessor::O2(const Block& b) {
    return osc2_.process(b.n, b.sampleRate, b.clock, b.note, b.quality, b.instrument, b.parameters, env1_, env2_, lfo1_,
                         lfo2_, b.parameters.osc2);
}

float* VoiceProcessor::N(const Block& b) {
    return noise_.process(b.n, b.sampleRate, b.clock, b.note, b.quality, b.instrument, b.parameters, env1_, env2_,
                          lfo1_, lfo2_, b.parameters.noise);
}

float* VoiceProcessor::F1(const float* in, const Block& b) {
    return filter1_.process(in, b.n, b.sampleRate, b.clock, b.note, b.quality, b.instrument, b.parameters, env1_, env2_,
                            lfo1_, lfo2_, b.parameters.filter1);
}

float* VoiceProcessor::F2(const float* in, const Block& b) {
    return filter2_.process(in, b.n, b.sampleRate, b.clock, b.note, b.quality, b.instrument, b.parameters, env1_, env2_,
                            lfo1_, lfo2_, b.parameters.filter2);
}

// Each routing runs its modules in the order written, once each. Above each: its id, its name
// in the routing catalog (O an oscillator, N the noise, F a filter in signal order, + a sum)
// and the formula with the modules numbered.

// 0, "OF+(O+N)F": F1(O1) + F2(O2 + N)
float* VoiceProcessor::OFpbOpNdF_process(const Block& b) {
    // Results go into locals because C++ leaves open the order in which a call's arguments are
    // evaluated; mix(O1(b), O2(b)) could run the second oscillator first. The locals fix the run
    // order O1, F1, O2, N, F2.
    float* f1 = F1(O1(b), b);
    float* o2 = O2(b);
    float* f2 = F2(mix0_.mix(o2, N(b), b.n), b);
    return mix1_.mix(f1, f2, b.n);
}

// 1, "(O+O)F+NF": F1(O1 + O2) + F2(N)
float* VoiceProcessor::bOpOdFpNF_process(const Block& b) {
    float* o1 = O1(b);
    float* f1 = F1(mix0_.mix(o1, O2(b), b.n), b);
    float* f2 = F2(N(b), b);
    return mix1_.mix(f1, f2, b.n);
}

// 2, "OF+OF+N": F1(O1) + F2(O2) + N
float* VoiceProcessor::OFpOFpN_process(const Block& b) {
    float* f1 = F1(O1(b), b);
    float* f2 = F2(O2(b), b);
    // The inner mix and N(b) may be evaluated in either order here, which does not matter: neither
    // needs the other's result, and both filters have already run.
    return mix1_.mix(mix0_.mix(f1, f2, b.n), N(b), b.n);
}

// 3, "OF+O+NF": F1(O1) + O2 + F2(N)
float* VoiceProcessor::OFpOpNF_process(const Block& b) {
    float* f1 = F1(O1(b), b);
    float* o2 = O2(b);
    float* f2 = F2(N(b), b);
    return mix1_.mix(mix0_.mix(f1, o2, b.n), f2, b.n);
}

// 4, "(O+O+N)FF": F2(F1(O1 + O2 + N))
float* VoiceProcessor::bOpOpNdFF_process(const Block& b) {
    float* o1 = O1(b);
    float* o2 = O2(b);
    float* x = mix1_.mix(mix0_.mix(o1, o2, b.n), N(b), b.n);
    return F2(F1(x, b), b);
}

// 5, "((O+O)F+N)F": F2(F1(O1 + O2) + N)
float* VoiceProcessor::bbOpOdFpNdF_process(const Block& b) {
    float* o1 = O1(b);
    float* sum = mix0_.mix(o1, O2(b), b.n);
    float* noise = N(b);
    // The noise joins between the filters, so only the second one shapes it.
    return F2(mix1_.mix(F1(sum, b), noise, b.n), b);
}

// 6, "(O+O)FF+N": F2(F1(O1 + O2)) + N
float* VoiceProcessor::bOpOdFFpN_process(const Block& b) {
    float* o1 = O1(b);
    float* sum = mix0_.mix(o1, O2(b), b.n);
    float* noise = N(b);
    return mix1_.mix(F2(F1(sum, b), b), noise, b.n);
}

// 7, "(O+(O+N)F)F": F2(O1 + F1(O2 + N))
float* VoiceProcessor::bOpbOpNdFdF_process(const Block& b) {
    float* o1 = O1(b);
    float* o2 = O2(b);
    float* f1 = F1(mix0_.mix(o2, N(b), b.n), b);
    return F2(mix1_.mix(o1, f1, b.n), b);
}

// 8, "O+(O+N)FF": O1 + F2(F1(O2 + N))
float* VoiceProcessor::OpbOpNdFF_process(const Block& b) {
    float* o1 = O1(b);
    float* o2 = O2(b);
    float* f2 = F2(F1(mix0_.mix(o2, N(b), b.n), b), b);
    return mix1_.mix(o1, f2, b.n);
}

// 9, "OFF+O+N": F2(F1(O1)) + O2 + N
float* VoiceProcessor::OFFpOpN_process(const Block& b) {
    float* o1 = O1(b);
    float* o2 = O2(b);
    float* noise = N(b);
    float* f2 = F2(F1(o1, b), b);
    return mix1_.mix(mix0_.mix(f2, o2, b.n), noise, b.n);
}

// 10, "(OF+O+N)F": F2(F1(O1) + O2 + N)
float* VoiceProcessor::bOFpOpNdF_process(const Block& b) {
    float* o1 = O1(b);
    float* o2 = O2(b);
    float* noise = N(b);
    float* f1 = F1(o1, b);
    return F2(mix1_.mix(mix0_.mix(f1, o2, b.n), noise, b.n), b);
}

// 11, "O+O+NFF": O1 + O2 + F2(F1(N))
float* VoiceProcessor::OpOpNFF_process(const Block& b) {
    float* o1 = O1(b);
    float* o2 = O2(b);
    float* noise = N(b);
    float* f2 = F2(F1(noise, b), b);
    return mix1_.mix(mix0_.mix(o1, o2, b.n), f2, b.n);
}

// 12, "(O+O+NF)F": F2(O1 + O2 + F1(N))
float* VoiceProcessor::bOpOpNFdF_process(const Block& b) {
    float* o1 = O1(b);
    float* o2 = O2(b);
    float* noise = N(b);
    float* f1 = F1(noise, b);
    return F2(mix1_.mix(mix0_.mix(o1, o2, b.n), f1, b.n), b);
}

// 13, "(O+O+N)(F+F)": F1(X) + F2(X), X = O1 + O2 + N
float* VoiceProcessor::bOpOpNdbFpFd_process(const Block& b) {
    float* o1 = O1(b);
    float* o2 = O2(b);
    float* x = mix1_.mix(mix0_.mix(o1, o2, b.n), N(b), b.n);
    // Both filters read x, so nothing may be mixed into mix1_ until F2 has run; their sum goes to
    // mix2_. The branches add at full level: if both filters passed 0.25 unchanged, the result
    // would be 0.5.
    float* f1 = F1(x, b);
    float* f2 = F2(x, b);
    return mix2_.mix(f1, f2, b.n);
}

// 14, "(O+O)(F+F)+N": F1(X) + F2(X) + N, X = O1 + O2
float* VoiceProcessor::bOpOdbFpFdpN_process(const Block& b) {
    float* o1 = O1(b);
    float* x = mix0_.mix(o1, O2(b), b.n);
    float* noise = N(b);
    float* f1 = F1(x, b);
    float* f2 = F2(x, b);
    return mix2_.mix(mix1_.mix(f1, f2, b.n), noise, b.n);
}

// 15, "O+(O+N)(F+F)": O1 + F1(X) + F2(X), X = O2 + N
float* VoiceProcessor::OpbOpNdbFpFd_process(const Block& b) {
    float* o1 = O1(b);
    float* o2 = O2(b);
    float* x = mix0_.mix(o2, N(b), b.n);
    float* f1 = F1(x, b);
    float* f2 = F2(x, b);
    return mix2_.mix(o1, mix1_.mix(f1, f2, b.n), b.n);
}

// 16, "OF+(O+O)F+N": F1(O1) + F2(O1 + O2) + N
float* VoiceProcessor::OFpbOpOdFpN_process(const Block& b) {
    // o1 is rendered once but used twice, alone and inside sum. With filters that change nothing,
    // O1 at 0.2, O2 at 0.1 and no noise give 0.2 + 0.3 = 0.5.
    float* o1 = O1(b);
    float* sum = mix0_.mix(o1, O2(b), b.n);
    float* noise = N(b);
    float* f1 = F1(o1, b);
    float* f2 = F2(sum, b);
    return mix2_.mix(mix1_.mix(f1, f2, b.n), noise, b.n);
}

// 17, "O+(O+N)F+NF": O1 + F1(O2 + N) + F2(N)
float* VoiceProcessor::OpbOpNdFpNF_process(const Block& b) {
    float* o1 = O1(b);
    float* o2 = O2(b);
    // Kept in a local because both filter paths need the same samples; a second N(b) would run the
    // noise module twice in one block.
    float* noise = N(b);
    float* f1 = F1(mix0_.mix(o2, noise, b.n), b);
    float* f2 = F2(noise, b);
    return mix2_.mix(mix1_.mix(o1, f1, b.n), f2, b.n);
}

// 18, "(OF+O)F+N": F2(F1(O1) + O2) + N
float* VoiceProcessor::bOFpOdFpN_process(const Block& b) {
    float* o1 = O1(b);
    float* o2 = O2(b);
    float* noise = N(b);
    float* f1 = F1(o1, b);
    return mix1_.mix(F2(mix0_.mix(f1, o2, b.n), b), noise, b.n);
}

// 19, "O+(O+NF)F": O1 + F2(O2 + F1(N))
float* VoiceProcessor::OpbOpNFdF_process(const Block& b) {
    float* o1 = O1(b);
    float* o2 = O2(b);
    float* noise = N(b);
    float* f1 = F1(noise, b);
    // The filters nest from the inside out: f1 already holds the filtered noise, F2 then takes O2
    // plus that, and o1 joins unfiltered.
    return mix1_.mix(o1, F2(mix0_.mix(o2, f1, b.n), b), b.n);
}

}  // namespace Drevik::Cendrova::Module
