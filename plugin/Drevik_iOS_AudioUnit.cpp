// The audio unit's creation, buses, render resources and view configurations.
#include "plugin/Drevik_iOS_AudioUnit.hpp"

#include "platform/audiounit/AudioUnitError.hpp"
#include "plugin/AudioIO_for_iOS_Plugin.hpp"

namespace Drevik {

using namespace AudioUnit;

// Creation has two steps so that failure can be answered with null: the constructor only passes
// the description on, and initWithComponentDescription does the work that can fail. A null audio
// I/O, a missing engine, an engine without outputs and a bus that cannot be set up all end in the
// same error, and the half-made unit is released on return.
std::shared_ptr<Drevik_iOS_AudioUnit> Drevik_iOS_AudioUnit::initWithAudioIO(
    std::shared_ptr<AudioIO_for_iOS_Plugin> audioIO, const AudioComponentDescription& description,
    Foundation::NSError* outError) {
    if (audioIO) {
        std::shared_ptr<Drevik_iOS_AudioUnit> unit(new Drevik_iOS_AudioUnit(description));
        if (unit->initWithComponentDescription(std::move(audioIO))) return unit;
    }
    setAudioUnitError(outError, kAudioUnitErr_FailedInitialization, "the engine gives no audio unit");
    return nullptr;
}

Drevik_iOS_AudioUnit::Drevik_iOS_AudioUnit(const AudioComponentDescription& description) : AUAudioUnit(description) {}

Drevik_iOS_AudioUnit::~Drevik_iOS_AudioUnit() = default;

bool Drevik_iOS_AudioUnit::initWithComponentDescription(std::shared_ptr<AudioIO_for_iOS_Plugin> audioIO) {
    // Fetched first because audioIO is moved into the renderer below, while the engine is still
    // needed for its channel counts.
    iAudioEngine* engine = audioIO->engine();
    if (engine == nullptr || engine->numOfOutputChannels() == 0) return false;
    setMaximumFramesToRender(INITIAL_MAXIMUM_FRAMES_TO_RENDER);
    parameters_ = std::make_shared<const EngineParameterTable>(engine->parameterManager().getParameterMap());

    std::unique_ptr<Apple::AudioUnit::BufferedInputBus> inputBus;
    // An engine without inputs is accepted: inputBuses_ is then left as it was and the renderer
    // receives a null input bus.
    if (engine->numOfInputChannels() > 0) {
        inputBus = std::make_unique<Apple::AudioUnit::BufferedInputBus>();
        const auto format =
            AVAudioFormat::initStandardFormatWithSampleRate(INITIAL_SAMPLE_RATE, engine->numOfInputChannels());
        if (!format || !inputBus->init(*format)) return false;
        // Must be built before inputBus is moved into the renderer, since the local pointer is
        // null from then on. The same holds for the output bus below.
        inputBuses_ =
            std::make_shared<AUAudioUnitBusArray>(this, AUAudioUnitBusType::Input, std::vector{inputBus->bus()});
    }
    auto outputBus = std::make_unique<Apple::AudioUnit::BufferedOutputBus>();
    const auto format =
        AVAudioFormat::initStandardFormatWithSampleRate(INITIAL_SAMPLE_RATE, engine->numOfOutputChannels());
    if (!format || !outputBus->init(*format)) return false;
    outputBuses_ =
        std::make_shared<AUAudioUnitBusArray>(this, AUAudioUnitBusType::Output, std::vector{outputBus->bus()});

    renderer_ =
        std::make_shared<AudioUnitRenderer>(std::move(audioIO), parameters_, engine->numOfInputChannels(),
                                            engine->numOfOutputChannels(), std::move(inputBus), std::move(outputBus));
    const std::shared_ptr<AUParameterTree> tree = createParameterTree();
    // The table of pending host changes is built from the tree's own addresses, and before
    // setParameterTree installs the tree, so it is ready once the tree is in place.
    std::vector<int> hostParameterIDs;
    for (const auto& parameter : tree->allParameters()) hostParameterIDs.push_back(int(parameter->address()));
    pendingHostChanges_ = std::make_unique<PendingHostParameterChanges>(hostParameterIDs);
    setParameterTree(tree);
    return true;
}

// renderer_ is used untested because initWithAudioIO hands out a unit only after initialization
// has set it. The engine may still be null, hence the tests in the methods below.
iAudioEngine* Drevik_iOS_AudioUnit::engine() const { return renderer_->audioIO().engine(); }

// A unit whose audio I/O another one has replaced leaves the engine's render resources alone.
bool Drevik_iOS_AudioUnit::drivesEngine() const {
    const iAudioEngine* engine = this->engine();
    // Compares identity: once a later request has put another audio I/O on the same engine, the
    // addresses differ and the older unit no longer counts as driving it.
    return engine != nullptr && engine->audioIO() == &renderer_->audioIO();
}

unsigned Drevik_iOS_AudioUnit::numOfInputChannels() const {
    const iAudioEngine* engine = this->engine();
    return engine != nullptr ? engine->numOfInputChannels() : 0;
}

unsigned Drevik_iOS_AudioUnit::numOfOutputChannels() const {
    const iAudioEngine* engine = this->engine();
    return engine != nullptr ? engine->numOfOutputChannels() : 0;
}

bool Drevik_iOS_AudioUnit::allocateRenderResourcesAndReturnError(Foundation::NSError* outError) {
    if (!AUAudioUnit::allocateRenderResourcesAndReturnError(outError)) return false;
    // If the renderer fails, the base class's allocation is undone, so the unit is not left half
    // allocated. The engine comes last and is therefore untouched by either failure.
    if (!renderer_->allocate(maximumFramesToRender(), musicalContextBlock(), transportStateBlock(), outError)) {
        AUAudioUnit::deallocateRenderResources();
        return false;
    }
    if (drivesEngine()) {
        engine()->setMaximumFramesToRender(maximumFramesToRender());
        // The rate is read from the output bus at this point, not taken from INITIAL_SAMPLE_RATE,
        // because the bus format can be changed between creation and allocation.
        engine()->allocateRenderResources(float(renderer_->outputBus().bus()->format().sampleRate()));
    }
    return true;
}

void Drevik_iOS_AudioUnit::deallocateRenderResources() {
    // Releases in the reverse order of allocation: engine, renderer, base class.
    if (drivesEngine()) engine()->deallocateRenderResources();
    renderer_->deallocate();
    AUAudioUnit::deallocateRenderResources();
}

void Drevik_iOS_AudioUnit::reset() {
    AUAudioUnit::reset();
    if (drivesEngine()) engine()->reset();
}

AUInternalRenderBlock Drevik_iOS_AudioUnit::internalRenderBlock() {
    // Captures the shared renderer and not the unit, so a block the host still holds keeps the
    // renderer alive after the unit is gone.
    return [renderer = renderer_](AudioUnitRenderActionFlags* actionFlags, const AudioTimeStamp* timestamp,
                                  AUAudioFrameCount frameCount, NSInteger outputBusNumber, AudioBufferList* outputData,
                                  const AURenderEvent* events, const AURenderPullInputBlock& pullInputBlock) {
        return renderer->render(actionFlags, timestamp, frameCount, outputBusNumber, outputData, events,
                                pullInputBlock);
    };
}

Foundation::NSIndexSet Drevik_iOS_AudioUnit::supportedViewConfigurations(
    const std::vector<AUAudioUnitViewConfiguration>& availableViewConfigurations) {
    // The controller is held weakly, so it may be gone while the host keeps the unit; the base
    // class then answers. Locking keeps it alive for the call.
    if (const auto viewController = auVwCtrlr_.lock()) {
        return viewController->supportedViewConfigurations(availableViewConfigurations);
    }
    return AUAudioUnit::supportedViewConfigurations(availableViewConfigurations);
}

void Drevik_iOS_AudioUnit::selectViewConfiguration(const AUAudioUnitViewConfiguration& viewConfiguration) {
    // Without a controller there is no view to adapt, so the choice is dropped.
    if (const auto viewController = auVwCtrlr_.lock()) viewController->selectViewConfiguration(viewConfiguration);
}

}  // namespace Drevik
