// Reads arbitrary bytes as a sectioned document and as a "Parameters" section, and checks that
// what was read writes back to text that reads the same again.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/MultiPartText.hpp"
#include "fuzz/FuzzParameters.hpp"

namespace {

using namespace Drevik;
using Fuzz::Parameters;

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
