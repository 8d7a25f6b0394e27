// Copy and swap of the A/B parameter groups.
#include "synth/cendrova/module/ModuleConventions.hpp"
#include "synth/cendrova/Parameters.hpp"

namespace Drevik::Cendrova {
namespace {

using Token = ParameterObserver::Token;
using Module::valueOf;

constexpr AutomationEventType PLAIN_SET = AutomationEventType::NO_GESTURE;

// Writes a decoded value through the parameter's typed setter.
template <typename P, typename V>
void write(P& parameter, V value, Token token) {
    // The value's type V is deduced from what valueOf answers, so the cast brings it back to the
    // type this parameter's setter takes.
    parameter.setValue(static_cast<typename P::Value>(value), token, PLAIN_SET);
}
// Being no template, this overload wins for a Parameter_Bool given a bool, and such values skip
// the cast.
void write(Parameter_Bool& parameter, bool value, Token token) { parameter.setValue(value, token, PLAIN_SET); }

// Each pair of corresponding members, in member order.
template <typename A, typename B, typename F>
void eachPair(A& a, B& b, F f, const Parameters::Oscillator*) {
    // The trailing pointer is never read; its type alone picks the overload for the group. A and B
    // are separate template types because copy passes a const source while swap passes two
    // writable groups. The list is kept by hand: a member added to the struct is neither copied
    // nor swapped until it is added here too.
    f(a.TYPE, b.TYPE);
    f(a.P1, b.P1);
    f(a.P1_ENV, b.P1_ENV);
    f(a.P1_LFO, b.P1_LFO);
    f(a.P1_VEL, b.P1_VEL);
    f(a.P1_KEY, b.P1_KEY);
    f(a.P2, b.P2);
    f(a.PITCH_OCT, b.PITCH_OCT);
    f(a.PITCH_SEM, b.PITCH_SEM);
    f(a.PITCH_CNT, b.PITCH_CNT);
    f(a.PITCH_ENV, b.PITCH_ENV);
    f(a.PITCH_LFO, b.PITCH_LFO);
    f(a.LEVEL, b.LEVEL);
    f(a.LEVEL_VEL, b.LEVEL_VEL);
    f(a.LEVEL_ENV_A, b.LEVEL_ENV_A);
    f(a.LEVEL_ENV_D, b.LEVEL_ENV_D);
}

template <typename A, typename B, typename F>
void eachPair(A& a, B& b, F f, const Parameters::Filter*) {
    f(a.TYPE, b.TYPE);
    f(a.FREQ, b.FREQ);
    f(a.FREQ_ENV, b.FREQ_ENV);
    f(a.FREQ_LFO, b.FREQ_LFO);
    f(a.FREQ_VEL, b.FREQ_VEL);
    f(a.FREQ_KEY, b.FREQ_KEY);
    f(a.ENV_A, b.ENV_A);
    f(a.ENV_D, b.ENV_D);
    f(a.ENV_S, b.ENV_S);
    f(a.ENV_R, b.ENV_R);
    f(a.RESONANCE, b.RESONANCE);
    f(a.DRIVE, b.DRIVE);
}

template <typename A, typename B, typename F>
void eachPair(A& a, B& b, F f, const Parameters::ENV*) {
    f(a.POSITIVE, b.POSITIVE);
    f(a.DELAY, b.DELAY);
    f(a.A, b.A);
    f(a.D, b.D);
    f(a.S, b.S);
    f(a.R, b.R);
}

template <typename A, typename B, typename F>
void eachPair(A& a, B& b, F f, const Parameters::LFO*) {
    // OUTPUT_1 and OUTPUT_2 are left out because the instrument rewrites them in every block, so a
    // copied value would not last.
    f(a.RATE, b.RATE);
    f(a.TEMPO_SYNC, b.TEMPO_SYNC);
    f(a.WAVE, b.WAVE);
    f(a.KEY_SYNC, b.KEY_SYNC);
    f(a.FALL_RISE, b.FALL_RISE);
}

template <typename Group>
void copyGroup(Group& target, const Group& source, Token token) {
    // The null pointer is only the tag that selects eachPair for this group. The target comes
    // first, so the lambda's first argument is the one written.
    eachPair(
        target, source, [token](auto& to, const auto& from) { write(to, valueOf(from), token); },
        static_cast<const Group*>(nullptr));
}

template <typename Group>
void swapGroups(Group& one, Group& other, Token token) {
    eachPair(
        one, other,
        [token](auto& a, auto& b) {
            // Both values are taken before either write: with a at 0.2 and b at 0.7 the result is
            // a 0.7 and b 0.2, whereas writing a first and then reading it would leave both at
            // 0.7.
            const auto valueOfA = valueOf(a);
            const auto valueOfB = valueOf(b);
            write(a, valueOfB, token);
            write(b, valueOfA, token);
        },
        static_cast<const Group*>(nullptr));
}

}  // namespace

// These pairs exist for the groups that come in twos. The target or first group is the object
// itself, and the token is passed on to each write so that observers can tell who made the change.
void Parameters::Oscillator::copy(const Oscillator& source, Token token) { copyGroup(*this, source, token); }
void Parameters::Oscillator::swap(Oscillator& other, Token token) { swapGroups(*this, other, token); }
void Parameters::ENV::copy(const ENV& source, Token token) { copyGroup(*this, source, token); }
void Parameters::ENV::swap(ENV& other, Token token) { swapGroups(*this, other, token); }
void Parameters::LFO::copy(const LFO& source, Token token) { copyGroup(*this, source, token); }
void Parameters::LFO::swap(LFO& other, Token token) { swapGroups(*this, other, token); }
void Parameters::Filter::copy(const Filter& source, Token token) { copyGroup(*this, source, token); }
void Parameters::Filter::swap(Filter& other, Token token) { swapGroups(*this, other, token); }

}  // namespace Drevik::Cendrova
