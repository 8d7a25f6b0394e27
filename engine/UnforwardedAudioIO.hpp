#ifndef DREVIK_ENGINE_UNFORWARDEDAUDIOIO_HPP
#define DREVIK_ENGINE_UNFORWARDEDAUDIOIO_HPP

#include "engine/iAudioIO.hpp"

namespace Drevik {

// The plug-in side of an engine that nothing above it listens to: parameter changes go nowhere,
// the tempo is the host's and the engine never proposes one.
class UnforwardedAudioIO : public iAudioIO_for_Plugin {
public:
    explicit UnforwardedAudioIO(iAudioEngine* engine) : iAudioIO_for_Plugin(engine) { didConstructSubClass(); }
    void didChangeParam(const Parameter*, Token, AutomationEventType) override {}
    bool isPlugin() const override { return true; }
    SyncMethod syncMethod() const override { return SyncMethod::HOST; }
    void setSyncMethod(SyncMethod) override {}
    bool canProposeBpm() const override { return false; }
    void proposeBpm(double) override {}
};

}  // namespace Drevik

#endif
