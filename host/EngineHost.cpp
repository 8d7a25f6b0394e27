/*
 * Creates the engine before the audio I/O, which receives a plain pointer to it; reverse member
 * destruction then removes the I/O first.
 */
#include "host/EngineHost.hpp"

#include "plugin/Core.hpp"

namespace Drevik::Host {

EngineHost::EngineHost()
    : engine_(std::make_unique<Cendrova::AudioEngine>(Core::resourceConfiguration(), Core::kProductName,
                                                      Core::PARAMETER_SET_VERSION)),
      audioIO_(std::make_unique<UnforwardedAudioIO>(engine_.get())) {}

EngineHost::~EngineHost() = default;

iAudioIO& EngineHost::audioIO() { return *audioIO_; }

}  // namespace Drevik::Host
