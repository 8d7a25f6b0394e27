// Hands arbitrary bytes to the audio unit as a host's saved state: as a state dictionary when
// they are JSON, and as the engine's text under "DrevikData". Every value must stay normalised,
// and the state the unit then gives must load again to the same state.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/iAudioEngine.hpp"
#include "fuzz/FuzzParameters.hpp"
#include "plugin/AudioIO_for_iOS_Plugin.hpp"
#include "plugin/Drevik_iOS_AudioUnit.hpp"

namespace {

using namespace Drevik;

class FuzzEngine : public iAudioEngine {
public:
    FuzzEngine() : iAudioEngine(0, 2) {}
    ParameterManager& parameterManager() override { return parameters.manager; }
    const ParameterManager& parameterManager() const override { return parameters.manager; }

    Fuzz::Parameters parameters;
};

struct Instrument {
    FuzzEngine engine;
    std::shared_ptr<AudioIO_for_iOS_Plugin> audioIO = AudioIO_for_iOS_Plugin::create(&engine);
    std::shared_ptr<AudioUnit::AUAudioUnit> unit =
        audioIO->createAudioUnit(Drevik_iOS_AudioUnit::COMPONENT_DESCRIPTION, nullptr, {});
};

void checkReloads(Instrument& instrument) {
    instrument.engine.parameters.check();
    const Foundation::PropertyList state = instrument.unit->fullState();
    instrument.unit->setFullState(state);
    instrument.engine.parameters.check();
    if (instrument.unit->fullState() != state) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Instrument instrument;
    const std::string text(reinterpret_cast<const char*>(data), size);

    const Foundation::PropertyList state = Foundation::PropertyList::parse(text, nullptr, false);
    if (!state.is_discarded()) {
        instrument.unit->setFullState(state);
        checkReloads(instrument);
    }
    instrument.unit->setFullState({{Drevik_iOS_AudioUnit::kStateKey, text}});
    checkReloads(instrument);
    return 0;
}
