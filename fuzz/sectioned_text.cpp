// Reads arbitrary bytes as a sectioned document and as a "Parameters" section, and checks that
// what was read writes back to text that reads the same again.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/MultiPartText.hpp"
#include "engine/ParameterManager.hpp"
#include "engine/TypedParameters.hpp"

namespace {

using namespace Drevik;
using Options = Parameter::Options;

struct Parameters {
    ParameterManager manager{"Drevik", 2};
    Parameter_UFloat volume{&manager, 1100, "Master Volume", "MASTER_VOLUME", 0.75f, 0.0f, 1.0f, Options::NONE,
                            SerializeWhat::MASTER, 0};
    Parameter_UInt quality{&manager, 1190, "Audio Quality", "MASTER_AUDIO_QUALITY", 1, 0, 2,
                           Options::HIDDEN_FROM_HOST | Options::KEEP_ON_INITIALIZE, SerializeWhat::MASTER, 0};
    Parameter_SInt transpose{&manager, 2110, "Transpose", "TRANSPOSE", 0, -24, 24, Options::NONE, SerializeWhat::SOUND, 0};
    Parameter_SFloat tune{&manager, 2111, "Tune", "TUNE", 0.0f, -1.0f, 1.0f, Options::NONE, SerializeWhat::SOUND, 0};
    Parameter_Bool mono{&manager, 2230, "Mono", "MONO", false, Options::NONE, SerializeWhat::SOUND, 1100};
    Parameter_UFloat meter{&manager, 10001, "Voices", "ACTIVE_VOICES", 0.0f, 0.0f, 1.0f,
                           Options::NO_SERIALIZE | Options::NO_DESERIALIZE, SerializeWhat::SOUND, 3};

    void check() const {
        for (const auto& [id, parameter] : manager.getParameterMap()) {
            const float value = parameter->normalizedValue();
            if (!(value >= 0.0f && value <= 1.0f)) std::abort();
            if (!std::isfinite(parameter->concreteValue())) std::abort();
        }
    }
};

void readParameters(Parameters& parameters, const std::string& text) {
    parameters.manager.deserialize(SerializeWhat::FULL_STATE, text, SerializeWhere::FILE);
    parameters.check();
    const std::string written = parameters.manager.serialize(SerializeWhat::FULL_STATE, SerializeWhere::FILE);
    if (!parameters.manager.deserialize(SerializeWhat::FULL_STATE, written, SerializeWhere::AU_HOST)) std::abort();
    if (parameters.manager.serialize(SerializeWhat::FULL_STATE, SerializeWhere::FILE) != written) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    MultiPartText document;
    if (document.deserialize(text)) {
        const std::string written = document.serialize();
        MultiPartText again;
        if (!again.deserialize(written) || again.serialize() != written) std::abort();
    }

    static Parameters parameters;
    readParameters(parameters, document.partText("Parameters"));
    readParameters(parameters, text);
    return 0;
}
