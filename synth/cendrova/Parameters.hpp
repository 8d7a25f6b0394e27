#ifndef DREVIK_SYNTH_CENDROVA_PARAMETERS_HPP
#define DREVIK_SYNTH_CENDROVA_PARAMETERS_HPP

#include <array>
#include <string>

#include "engine/ParameterConverter.hpp"
#include "engine/ParameterManager.hpp"
#include "engine/TypedParameters.hpp"

namespace Drevik::Cendrova {

// Every voice, effect and routing parameter of the synthesizer. Each member registers itself
// with the engine's manager under its id (group id base + offset); the serialised names are
// the vocabulary of sound documents and host state, so they stay exactly as they are, typos
// included. The voice modules read the members directly on the render thread.
class Parameters {
public:
    // Oscillator: OSC_n_KEY, shown as "OSC(n) Label".
    struct Oscillator {
        Oscillator(ParameterManager* manager, int idBase, const std::string& number, float levelDefault);

        Parameter_UInt TYPE;           // +0  oscillator type id, 0..27
        Parameter_UFloat P1;           // +10 first shape control
        Parameter_SFloat P1_ENV;       // +11
        Parameter_SFloat P1_LFO;       // +12
        Parameter_SFloat P1_VEL;       // +13
        Parameter_SFloat P1_KEY;       // +14
        Parameter_SFloat P2;           // +20 second shape control, bipolar
        Parameter_SInt PITCH_OCT;      // +80 -2..2
        Parameter_SInt PITCH_SEM;      // +81 -12..12
        Parameter_SFloat PITCH_CNT;    // +82 one semitone either way
        Parameter_SFloat PITCH_ENV;    // +83
        Parameter_SFloat PITCH_LFO;    // +84
        Parameter_UFloat LEVEL;        // +90
        Parameter_SFloat LEVEL_VEL;    // +91
        Parameter_UFloat LEVEL_ENV_A;  // +92
        Parameter_UFloat LEVEL_ENV_D;  // +93 decay (and release); at 0.99 or more the level holds

        // A/B panel commands through the typed setters, event type NO_GESTURE; swap reads
        // both values of a pair before writing either.
        void copy(const Oscillator& source, ParameterObserver::Token token);
        void swap(Oscillator& other, ParameterObserver::Token token);
    };

    // Noise: the key is the whole name.
    struct Noise {
        Noise(ParameterManager* manager, int idBase);

        Parameter_UInt NOISE_TYPE;           // +0 noise type id, 0..6
        Parameter_UFloat NOISE_P1;           // +10
        Parameter_SFloat NOISE_P1_ENV;       // +11
        Parameter_SFloat NOISE_P1_LFO;       // +12
        Parameter_SFloat NOISE_P1_VEL;       // +13
        Parameter_UFloat NOISE_LEVEL;        // +90
        Parameter_SFloat NOISE_LEVEL_VEL;    // +91
        Parameter_UFloat NOISE_LEVEL_ENV_A;  // +92
        Parameter_UFloat NOISE_LEVEL_ENV_D;  // +93
    };

    // Modulation envelope: ENV_n_KEY, shown as "ENV(n) Label".
    struct ENV {
        ENV(ParameterManager* manager, int idBase, const std::string& number);

        Parameter_Bool POSITIVE;  // +10 off turns the output negative
        Parameter_UFloat DELAY;   // +40
        Parameter_UFloat A;       // +50
        Parameter_UFloat D;       // +51
        Parameter_UFloat S;       // +52
        Parameter_UFloat R;       // +53

        // A/B panel commands, as the oscillator's.
        void copy(const ENV& source, ParameterObserver::Token token);
        void swap(ENV& other, ParameterObserver::Token token);
    };

    // LFO: LFO_n_KEY, shown as "LFO(n) Label".
    struct LFO {
        LFO(ParameterManager* manager, int idBase, const std::string& number);

        Parameter_UFloat RATE;       // +10
        Parameter_Bool TEMPO_SYNC;   // +11
        Parameter_UFloat WAVE;       // +20
        Parameter_Bool KEY_SYNC;     // +21 on: each voice runs its own wave
        Parameter_SFloat FALL_RISE;  // +30
        // The instrument-wide wave's start and end values of the current block, for the
        // screens and for voices without key sync; never stored, never seen by the host.
        Parameter_UFloat OUTPUT_1;  // +90
        Parameter_UFloat OUTPUT_2;  // +91

        // A/B panel commands, as the oscillator's; the display outputs take no part.
        void copy(const LFO& source, ParameterObserver::Token token);
        void swap(LFO& other, ParameterObserver::Token token);
    };

    // Filter: FLT_n_KEY, shown as "Filter(n) Label". Resonance and drive come after the
    // envelope members, though their ids are lower.
    struct Filter {
        Filter(ParameterManager* manager, int idBase, const std::string& number);

        Parameter_UInt TYPE;         // +0 filter type id, 0..6
        Parameter_UFloat FREQ;       // +10
        Parameter_SFloat FREQ_ENV;   // +11
        Parameter_SFloat FREQ_LFO;   // +12
        Parameter_SFloat FREQ_VEL;   // +13
        Parameter_SFloat FREQ_KEY;   // +14
        Parameter_UFloat ENV_A;      // +50
        Parameter_UFloat ENV_D;      // +51
        Parameter_UFloat ENV_S;      // +52
        Parameter_UFloat ENV_R;      // +53
        Parameter_UFloat RESONANCE;  // +20
        Parameter_UFloat DRIVE;      // +30

        // A/B panel commands, as the oscillator's.
        void copy(const Filter& source, ParameterObserver::Token token);
        void swap(Filter& other, ParameterObserver::Token token);
    };

    // Amplifier: the key is the whole name.
    struct Amp {
        Amp(ParameterManager* manager, int idBase);

        Parameter_UFloat AMP_LEVEL;     // +10
        Parameter_UFloat AMP_VELOCITY;  // +11
        Parameter_SFloat AMP_LFO;       // +20
        Parameter_UInt AMP_LFO_TGT;     // +21 0 tremolo, 1 auto-pan
        Parameter_UFloat AMP_ENV_A;     // +50
        Parameter_UFloat AMP_ENV_D;     // +51
        Parameter_UFloat AMP_ENV_S;     // +52
        Parameter_UFloat AMP_ENV_R;     // +53
    };

    // Instrument-wide tempo delay: the key is the whole name.
    struct Delay {
        Delay(ParameterManager* manager, int idBase);

        Parameter_UFloat DELAY_SEND;       // +10
        Parameter_UFloat DELAY_HPF;        // +11
        Parameter_UInt DELAY_TIME_L;       // +20 sixteenths - 1, 0..7
        Parameter_UInt DELAY_TIME_R;       // +21
        Parameter_UFloat DELAY_MOD_DEPTH;  // +22
        Parameter_UFloat DELAY_MOD_RATE;   // +23
        Parameter_UFloat DELAY_MOD_OUT;    // +24 the modulation LFO's value, for the screens
        Parameter_UFloat DELAY_FDBK;       // +30
        Parameter_Bool DELAY_PINGPONG;     // +31
        Parameter_UFloat DELAY_HIDAMP;     // +32
    };

    // The product's converter: older documents need no translation.
    class Converter : public ParameterConverter {
    public:
        bool convert(const std::string& name, const std::string& value, int version) override;
    };

    // First filter's FREQ, RESONANCE, ENV_A, ENV_D, FREQ_ENV and FREQ_LFO, first oscillator's
    // P1 and P2, first LFO's RATE and WAVE.
    static constexpr std::array<int, 10> importantIndexes{15110, 15120, 15150, 15151, 15111,
                                                          15112, 11110, 11120, 14110, 14120};

    // The manager must outlive the set.
    explicit Parameters(ParameterManager* manager);
    Parameters(const Parameters&) = delete;
    Parameters& operator=(const Parameters&) = delete;

    Oscillator osc1;  // 11100
    Oscillator osc2;  // 11200
    Noise noise;      // 12100
    ENV env1;         // 13100
    ENV env2;         // 13200
    LFO lfo1;         // 14100
    LFO lfo2;         // 14200
    Filter filter1;   // 15100
    Filter filter2;   // 15200
    Amp amp;          // 16100
    Delay delay;      // 20100
    // Sounding voices, written by the instrument every block; hidden and never stored.
    Parameter_UInt NUM_OF_ACTIVE_VOICES;  // 10001
    Parameter_UInt GLOVAL_ROUTER_ID;      // 10100 routing id, 0..19
};

}  // namespace Drevik::Cendrova

#endif
