#ifndef DREVIK_HOST_ENGINECONFIGURATION_HPP
#define DREVIK_HOST_ENGINECONFIGURATION_HPP

#include "synth/iSynthAudioEngine.hpp"

namespace Drevik::Host {

// The product's document kinds with the read-only places of the resources (factory sounds,
// samples, wave tables). A program that only renders has no user roots, so none are made.
iSynthAudioEngine::Config renderingEngineConfig();

}  // namespace Drevik::Host

#endif
