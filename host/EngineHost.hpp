#ifndef DREVIK_HOST_ENGINEHOST_HPP
#define DREVIK_HOST_ENGINEHOST_HPP

#include <memory>

#include "engine/UnforwardedAudioIO.hpp"
#include "synth/cendrova/AudioEngine.hpp"

namespace Drevik::Host {

// The product engine as a program that plays the host's part holds it: made with the
// resources' configuration and wrapped in an audio I/O, which initialises it (master and
// common parameters). The tempo comes from the host's transport.
class EngineHost {
public:
    EngineHost();
    ~EngineHost();
    EngineHost(const EngineHost&) = delete;
    EngineHost& operator=(const EngineHost&) = delete;

    Cendrova::AudioEngine& engine() { return *engine_; }
    iAudioIO& audioIO();

private:
    std::unique_ptr<Cendrova::AudioEngine> engine_;
    std::unique_ptr<UnforwardedAudioIO> audioIO_;
};

}  // namespace Drevik::Host

#endif
