/*
 * Supplies fuzz targets with a small fixed set of parameters on one manager and a check to run
 * after input has been applied. A target builds the struct, feeds the manager and calls the check,
 * which walks the manager's map and aborts the process at the first bad value, so the fuzzer sees
 * a crash.
 */
#ifndef DREVIK_FUZZ_FUZZPARAMETERS_HPP
#define DREVIK_FUZZ_FUZZPARAMETERS_HPP

#include <cmath>
#include <cstdlib>

#include "engine/ParameterManager.hpp"
#include "engine/TypedParameters.hpp"

namespace Drevik::Fuzz {

using Options = Parameter::Options;

// Aborts unless every value of the manager is a normalised value with a finite concrete value.
inline void checkNormalised(const ParameterManager& manager) {
    for (const auto& [id, parameter] : manager.getParameterMap()) {
        const float value = parameter->normalizedValue();
        // Written as a negated range test so that NaN fails too: both comparisons are false for
        // NaN, whereas testing for below 0 or above 1 would let it pass.
        if (!(value >= 0.0f && value <= 1.0f)) std::abort();
        if (!std::isfinite(parameter->concreteValue())) std::abort();
    }
}

// A parameter of every type, with a hidden one and a meter that documents never touch.
struct Parameters {
    // Must stay the first member: the parameters take its address in their constructors, and
    // members are destroyed in reverse order, so it outlives them.
    ParameterManager manager{"Drevik", 2};
    Parameter_UFloat volume{&manager, 1100, "Master Volume", "MASTER_VOLUME",       0.75f,
                            0.0f,     1.0f, Options::NONE,   SerializeWhat::MASTER, 0};
    Parameter_UInt quality{&manager,
                           1190,
                           "Audio Quality",
                           "MASTER_AUDIO_QUALITY",
                           1,
                           0,
                           2,
                           Options::HIDDEN_FROM_HOST | Options::KEEP_ON_INITIALIZE,
                           SerializeWhat::MASTER,
                           0};
    Parameter_SInt transpose{&manager, 2110, "Transpose",   "TRANSPOSE",          0,
                             -24,      24,   Options::NONE, SerializeWhat::SOUND, 0};
    Parameter_SFloat tune{&manager, 2111, "Tune", "TUNE", 0.0f, -1.0f, 1.0f, Options::NONE, SerializeWhat::SOUND, 0};
    Parameter_Bool mono{&manager, 2230, "Mono", "MONO", false, Options::NONE, SerializeWhat::SOUND, 1100};
    Parameter_UFloat meter{&manager,
                           10001,
                           "Voices",
                           "ACTIVE_VOICES",
                           0.0f,
                           0.0f,
                           1.0f,
                           Options::NO_SERIALIZE | Options::NO_DESERIALIZE,
                           SerializeWhat::SOUND,
                           3};

    void check() const { checkNormalised(manager); }
};

}  // namespace Drevik::Fuzz

#endif
