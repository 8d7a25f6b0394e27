#include "tests/validation/Instrument.hpp"

#include <stdexcept>

#include "platform/foundation/NSRunLoop.hpp"
#include "plugin/AudioUnitViewController.hpp"
#include "plugin/Drevik_iOS_AudioUnit.hpp"

namespace Drevik::Validation {

struct Instrument::Parts {
    std::shared_ptr<Drevik_Plugin_AUViewController> viewController;
};

// As a host loads the extension: the principal class by its registered name, then the audio unit
// asked of it, which also replays the settings and loads the start-up sound.
std::unique_ptr<Instrument> Instrument::load() {
    auto parts = std::make_unique<Parts>();
    parts->viewController = instantiateExtensionPrincipalClass(kExtensionPrincipalClassName);
    if (!parts->viewController) throw std::runtime_error("the extension's principal class did not load");
    return std::unique_ptr<Instrument>(new Instrument(std::move(parts)));
}

Instrument::Instrument(std::unique_ptr<Parts> parts) : parts_(std::move(parts)) {
    Foundation::NSError error;
    unit_ = parts_->viewController->createAudioUnitWithComponentDescription(Drevik_iOS_AudioUnit::COMPONENT_DESCRIPTION,
                                                                            &error);
    if (!unit_) throw std::runtime_error("the extension gave no audio unit");
}

// The unit and the main queue's work for it go before the engine they reach.
Instrument::~Instrument() {
    unit_.reset();
    Foundation::NSRunLoop::mainRunLoop().advance(0.0);
}

const iAudioEngine& Instrument::engine() const { return *parts_->viewController->audioEngine(); }

}  // namespace Drevik::Validation
