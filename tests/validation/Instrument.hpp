#ifndef DREVIK_TESTS_VALIDATION_INSTRUMENT_HPP
#define DREVIK_TESTS_VALIDATION_INSTRUMENT_HPP

#include <memory>

#include "engine/iAudioEngine.hpp"
#include "platform/audiounit/AUAudioUnit.hpp"

namespace Drevik::Validation {

// One instance of the instrument as a host loads it, with whatever the unit leans on kept alive
// while it lives. The checks drive the unit alone; the engine is there only to compare the host's
// view with the engine's own (parameter integrity).
class Instrument {
public:
    // The one place that says how the instrument is made. Main thread, with the environment's
    // places (DREVIK_HOME, DREVIK_RESOURCES) set.
    static std::unique_ptr<Instrument> load();

    ~Instrument();
    Instrument(const Instrument&) = delete;
    Instrument& operator=(const Instrument&) = delete;

    AudioUnit::AUAudioUnit& unit() const { return *unit_; }
    const std::shared_ptr<AudioUnit::AUAudioUnit>& sharedUnit() const { return unit_; }
    const iAudioEngine& engine() const;

private:
    struct Parts;
    explicit Instrument(std::unique_ptr<Parts> parts);

    std::unique_ptr<Parts> parts_;
    std::shared_ptr<AudioUnit::AUAudioUnit> unit_;
};

}  // namespace Drevik::Validation

#endif
