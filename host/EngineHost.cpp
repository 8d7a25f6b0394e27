#include "host/EngineHost.hpp"

#include "host/EngineConfiguration.hpp"

namespace Drevik::Host {
namespace {

constexpr int PARAMETER_SET_VERSION = 2;
const char* const PRODUCT_NAME = "Cendrova";

}  // namespace

EngineHost::EngineHost()
    : engine_(std::make_unique<Cendrova::AudioEngine>(renderingEngineConfig(), PRODUCT_NAME, PARAMETER_SET_VERSION)),
      audioIO_(std::make_unique<UnforwardedAudioIO>(engine_.get())) {}

EngineHost::~EngineHost() = default;

iAudioIO& EngineHost::audioIO() {
    return *audioIO_;
}

}  // namespace Drevik::Host
