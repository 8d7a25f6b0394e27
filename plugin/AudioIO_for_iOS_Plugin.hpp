#ifndef DREVIK_PLUGIN_AUDIOIO_FOR_IOS_PLUGIN_HPP
#define DREVIK_PLUGIN_AUDIOIO_FOR_IOS_PLUGIN_HPP

#include <atomic>
#include <memory>

#include "engine/iAudioIO.hpp"
#include "platform/audiounit/AUAudioUnit.hpp"
#include "plugin/AUViewConfigurationResponder.hpp"

namespace Drevik {

class Drevik_iOS_AudioUnit;

// Binds one engine to the host: the engine's audio I/O (host tempo source, plug-in), the maker
// of the audio unit, and, as a parameter observer, the road of engine-side changes into the
// host's parameter tree on the main queue.
//
// Ownership: the audio unit holds its audio I/O (and so does every render block and queued
// main-queue work, through the unit), the audio I/O only refers to its latest unit. Whoever
// requested the audio I/O may let go of it at any time: an earlier unit still in a host's hands
// keeps its audio I/O alive, and renders silence once a newer audio I/O has taken the engine.
class AudioIO_for_iOS_Plugin : public iAudioIO_for_Plugin, public std::enable_shared_from_this<AudioIO_for_iOS_Plugin> {
public:
    // Registers with the engine's parameters and initialises the engine for this audio I/O:
    // afterwards the engine's parameter set is complete.
    static std::shared_ptr<AudioIO_for_iOS_Plugin> create(iAudioEngine* engine);
    ~AudioIO_for_iOS_Plugin() override;

    // Any thread. A change that came from the host, or of a parameter hidden from it, stays here;
    // any other reaches the unit's tree on the main queue (see Drevik_iOS_AudioUnit::setParam).
    void didChangeParam(const Parameter* parameter, Token token, AutomationEventType type) override;
    bool isPlugin() const override { return true; }
    // Always the host.
    SyncMethod syncMethod() const override { return SyncMethod::HOST; }
    void setSyncMethod(SyncMethod /*method*/) override {}
    // True while the host gives no musical context (nothing rendered yet, no unit, or the host's
    // block missing or answering false at the latest render call).
    bool canProposeBpm() const override;
    // The tempo of slices without host context; a value that is not finite is ignored.
    void proposeBpm(double bpm) override;

    // A new unit over this audio I/O, kept as the current one (an earlier unit lives on while its
    // host holds it). None, with the error, when the engine has no outputs or a bus cannot be
    // made. viewController answers the view configurations; it may be none.
    std::shared_ptr<AudioUnit::AUAudioUnit> createAudioUnit(const AudioUnit::AudioComponentDescription& description,
                                                            Foundation::NSError* outError,
                                                            std::weak_ptr<AUViewConfigurationResponder> viewController);
    // The latest unit, or none once its host let go of it.
    std::shared_ptr<Drevik_iOS_AudioUnit> audioUnit() const;

private:
    struct ConstructionKey {};

public:
    AudioIO_for_iOS_Plugin(ConstructionKey, iAudioEngine* engine);

private:
    std::atomic<std::weak_ptr<Drevik_iOS_AudioUnit>> audioUnit_;
};

}  // namespace Drevik

#endif
