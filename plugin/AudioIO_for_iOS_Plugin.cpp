/*
 * Connects one engine to the units made for it: parameter changes leave through the latest unit,
 * and tempo proposals go into it. The unit is held weakly, so each method that uses it locks it
 * first and copes with having none.
 */
#include "plugin/AudioIO_for_iOS_Plugin.hpp"

#include "platform/foundation/Dispatch.hpp"
#include "plugin/Drevik_iOS_AudioUnit.hpp"

namespace Drevik {

std::shared_ptr<AudioIO_for_iOS_Plugin> AudioIO_for_iOS_Plugin::create(iAudioEngine* engine) {
    return std::make_shared<AudioIO_for_iOS_Plugin>(ConstructionKey{}, engine);
}

AudioIO_for_iOS_Plugin::AudioIO_for_iOS_Plugin(ConstructionKey, iAudioEngine* engine) : iAudioIO_for_Plugin(engine) {
    didConstructSubClass();
}

AudioIO_for_iOS_Plugin::~AudioIO_for_iOS_Plugin() = default;

void AudioIO_for_iOS_Plugin::didChangeParam(const Parameter* parameter, Token token, AutomationEventType type) {
    // Changes carrying the host's token came from the host, so passing them on would echo them
    // back.
    if (parameter == nullptr || token == TOKEN_HOST || parameter->hasOption(Parameter::Options::HIDDEN_FROM_HOST)) {
        return;
    }
    const std::shared_ptr<Drevik_iOS_AudioUnit> unit = audioUnit();
    if (!unit || !unit->queueParamForHost(parameter->id(), type)) return;
    // The task holds the unit and a copy of the id, so it depends on neither the host's reference
    // nor the parameter pointer.
    Foundation::dispatch_async(Foundation::dispatch_get_main_queue(),
                               [unit, id = parameter->id()] { unit->deliverQueuedParamToHost(id); });
}

bool AudioIO_for_iOS_Plugin::canProposeBpm() const {
    const std::shared_ptr<Drevik_iOS_AudioUnit> unit = audioUnit();
    return !unit || !unit->hostMusicalContextInfo().success();
}

void AudioIO_for_iOS_Plugin::proposeBpm(double bpm) {
    if (const std::shared_ptr<Drevik_iOS_AudioUnit> unit = audioUnit()) unit->setBpmForInternalSync(bpm);
}

std::shared_ptr<AudioUnit::AUAudioUnit> AudioIO_for_iOS_Plugin::createAudioUnit(
    const AudioUnit::AudioComponentDescription& description, Foundation::NSError* outError,
    std::weak_ptr<AUViewConfigurationResponder> viewController) {
    std::shared_ptr<Drevik_iOS_AudioUnit> unit =
        Drevik_iOS_AudioUnit::initWithAudioIO(shared_from_this(), description, outError);
    if (unit) unit->setAuVwCtrlr(std::move(viewController));
    // Stored after the view controller is set, so a thread that finds the unit here finds it
    // complete. A failed creation stores an empty reference.
    audioUnit_.store(unit);
    return unit;
}

std::shared_ptr<Drevik_iOS_AudioUnit> AudioIO_for_iOS_Plugin::audioUnit() const { return audioUnit_.load().lock(); }

}  // namespace Drevik
