#include "host/EngineHost.hpp"

#include "host/EngineConfiguration.hpp"

namespace Drevik::Host {
namespace {

constexpr int PARAMETER_SET_VERSION = 2;
const char* const PRODUCT_NAME = "Cendrova";

}  // namespace

// No parameter forwarding: nothing above the engine listens.
class EngineHost::DirectAudioIO : public iAudioIO_for_Plugin {
public:
    explicit DirectAudioIO(iAudioEngine* engine) : iAudioIO_for_Plugin(engine) { didConstructSubClass(); }
    void didChangeParam(const Parameter*, Token, AutomationEventType) override {}
    bool isPlugin() const override { return true; }
    SyncMethod syncMethod() const override { return SyncMethod::HOST; }
    void setSyncMethod(SyncMethod) override {}
    bool canProposeBpm() const override { return false; }
    void proposeBpm(double) override {}
};

EngineHost::EngineHost()
    : engine_(std::make_unique<Cendrova::AudioEngine>(renderingEngineConfig(), PRODUCT_NAME, PARAMETER_SET_VERSION)),
      audioIO_(std::make_unique<DirectAudioIO>(engine_.get())) {}

EngineHost::~EngineHost() = default;

iAudioIO& EngineHost::audioIO() {
    return *audioIO_;
}

}  // namespace Drevik::Host
