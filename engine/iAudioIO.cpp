/*
 * Ties an audio I/O to its engine from construction to destruction and passes render calls
 * through, doing nothing once the engine pointer is null.
 */
#include "engine/iAudioIO.hpp"

namespace Drevik {

iAudioIO::iAudioIO(iAudioEngine* engine) : engine_(engine) {
    if (engine != nullptr) {
        engine->parameterManager().addObserver(this);
    }
}

iAudioIO::~iAudioIO() {
    if (iAudioEngine* engine = this->engine()) {
        // Undoes the constructor's registration, so the manager is not left notifying a destroyed
        // observer.
        engine->parameterManager().removeObserver(this);
        engine->detachAudioIO_callFrom_AudioIO(this);
    }
}

// Kept apart from the constructor because virtual calls made during base construction would not
// reach the subclass.
void iAudioIO::didConstructSubClass() {
    if (iAudioEngine* engine = this->engine()) {
        engine->initialize_callFrom_AudioIO(this);
    }
}

void iAudioIO::renderBlock(const iAudioEngine::ChannelInputs& inputs, const iAudioEngine::ChannelOutputs& outputs,
                           unsigned frames, float sampleRate, const std::deque<MidiMessage>& hostMidi,
                           const SyncInformation& sync) {
    if (iAudioEngine* engine = this->engine()) {
        engine->renderBlock_callFrom_AudioIO(inputs, outputs, frames, sampleRate, hostMidi, sync);
    }
}

}  // namespace Drevik
