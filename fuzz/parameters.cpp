// Reads arbitrary bytes as the "Parameters" section of a sound into the product's own parameter
// set (every type, the display-only ones among them): every value stays normalised with a finite
// concrete value, and what was read writes back to text that reads again, as a host's state, to
// the same text.
#include "synth/cendrova/Parameters.hpp"

#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/ParameterManager.hpp"
#include "fuzz/FuzzParameters.hpp"

namespace {

using namespace Drevik;

struct ProductParameters {
    ParameterManager manager{"Cendrova", 2};
    Cendrova::Parameters parameters{&manager};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static ProductParameters product;
    ParameterManager& manager = product.manager;
    const std::string text(reinterpret_cast<const char*>(data), size);

    manager.deserialize(SerializeWhat::FULL_STATE, text, SerializeWhere::FILE);
    Fuzz::checkNormalised(manager);
    const std::string written = manager.serialize(SerializeWhat::FULL_STATE, SerializeWhere::FILE);
    if (!manager.deserialize(SerializeWhat::FULL_STATE, written, SerializeWhere::AU_HOST)) std::abort();
    Fuzz::checkNormalised(manager);
    if (manager.serialize(SerializeWhat::FULL_STATE, SerializeWhere::FILE) != written) std::abort();
    return 0;
}
