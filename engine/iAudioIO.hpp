#ifndef DREVIK_ENGINE_IAUDIOIO_HPP
#define DREVIK_ENGINE_IAUDIOIO_HPP

#include <atomic>
#include <deque>

#include "engine/iAudioEngine.hpp"
#include "engine/MidiMessage.hpp"
#include "engine/ParameterObserver.hpp"
#include "engine/SyncInformation.hpp"

namespace Drevik {

// Binds a host to one engine: it observes the engine's parameters (to forward changes to the
// host) and carries the host's render calls into the engine. A concrete audio I/O calls
// didConstructSubClass at the end of its constructor, which initialises the engine for it.
// Either side may be destroyed first; each clears the other's pointer to it.
class iAudioIO : public ParameterObserver {
public:
    // Registers as an observer of the engine's parameters.
    explicit iAudioIO(iAudioEngine* engine);
    iAudioIO(const iAudioIO&) = delete;
    iAudioIO& operator=(const iAudioIO&) = delete;
    ~iAudioIO() override;

    virtual bool isPlugin() const = 0;
    // Where the tempo comes from.
    virtual SyncMethod syncMethod() const = 0;
    virtual void setSyncMethod(SyncMethod method) = 0;
    // Whether the engine may suggest a tempo (when the host gives none), and the suggestion.
    virtual bool canProposeBpm() const = 0;
    virtual void proposeBpm(double bpm) = 0;

    // None once the engine is gone.
    iAudioEngine* engine() const { return engine_.load(std::memory_order_acquire); }

    // Render thread: one host slice into the engine's render entry.
    void renderBlock(const iAudioEngine::ChannelInputs& inputs, const iAudioEngine::ChannelOutputs& outputs,
                     unsigned frames, float sampleRate, const std::deque<MidiMessage>& hostMidi,
                     const SyncInformation& sync);

protected:
    void didConstructSubClass();

private:
    friend class iAudioEngine;
    std::atomic<iAudioEngine*> engine_;
};

// The base of every plug-in audio I/O.
class iAudioIO_for_Plugin : public iAudioIO {
public:
    using iAudioIO::iAudioIO;
};

}  // namespace Drevik

#endif
