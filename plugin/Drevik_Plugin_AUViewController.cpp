/*
 * Serves a host as both the factory for an audio unit and the view controller that shows it. A
 * request for a unit builds an audio I/O on the core's engine, lets that I/O make the unit, and
 * then has the core apply its settings. The screen needs a loaded view and a unit, which may come
 * in either order, so viewDidLoad checks for the unit while a block posted to the main queue
 * checks for the view. The atomic audioIO_ is what the requesting thread and the main thread
 * share.
 */
#include "plugin/Drevik_Plugin_AUViewController.hpp"

#include <cmath>

#include "platform/foundation/Dispatch.hpp"
#include "platform/foundation/NSProcessInfo.hpp"
#include "platform/foundation/UIDevice.hpp"
#include "plugin/AudioIO_for_iOS_Plugin.hpp"
#include "plugin/Drevik_Core.hpp"
#include "plugin/Drevik_iOS_AudioUnit.hpp"

namespace Drevik {

bool isDevice_Mac() {
    // isiOSAppOnMac exists from version 14 on, so the version test has to come before the call.
    if (Foundation::NSProcessInfo::processInfo().isOperatingSystemAtLeastVersion({14, 0, 0})) {
        return Foundation::NSProcessInfo::processInfo().isiOSAppOnMac();
    }
    return Foundation::UIDevice::currentDevice().userInterfaceIdiom() == Foundation::UIUserInterfaceIdiom::Pad;
}

Drevik_Plugin_AUViewController::Drevik_Plugin_AUViewController() = default;

Drevik_Plugin_AUViewController::~Drevik_Plugin_AUViewController() {
    // The audio I/O (and the unit, unless its host still holds it) goes before the core.
    audioIO_.store(nullptr);
    // Undoes the registration from didReadyViewAndAudioUnit, so that a core kept alive by another
    // shared pointer holds no pointer to a destroyed observer.
    if (core_) core_->removeParamObserver(this);
}

bool Drevik_Plugin_AUViewController::initWithCoder() {
    // Has to run after construction: called from this class's constructor, the virtual createCore
    // would not reach the subclass's version.
    core_ = createCore();
    return core_ != nullptr;
}

std::shared_ptr<Drevik_Core> Drevik_Plugin_AUViewController::createCore() { return nullptr; }

std::shared_ptr<Drevik_iOS_AudioUnit> Drevik_Plugin_AUViewController::audioUnit() const {
    // The local shared pointer keeps the audio I/O alive through the call even if another thread
    // replaces audioIO_ meanwhile.
    const std::shared_ptr<AudioIO_for_iOS_Plugin> audioIO = audioIO_.load();
    return audioIO ? audioIO->audioUnit() : nullptr;
}

iAudioEngine* Drevik_Plugin_AUViewController::audioEngine() const {
    const std::shared_ptr<AudioIO_for_iOS_Plugin> audioIO = audioIO_.load();
    return audioIO ? audioIO->engine() : nullptr;
}

void Drevik_Plugin_AUViewController::viewDidLoad() {
    AUViewController::viewDidLoad();
    // Without a unit yet, the block posted by createAudioUnitWithComponentDescription does this
    // later.
    if (audioUnit()) didReadyViewAndAudioUnit();
}

std::shared_ptr<AudioUnit::AUAudioUnit> Drevik_Plugin_AUViewController::createAudioUnitWithComponentDescription(
    const AudioUnit::AudioComponentDescription& desc, Foundation::NSError* outError) {
    iAudioEngine* engine = core_->audioEngine();
    // The engine must never keep a pointer to an audio I/O that is gone.
    audioIO_.store(nullptr);
    const std::shared_ptr<AudioIO_for_iOS_Plugin> audioIO = AudioIO_for_iOS_Plugin::create(engine);
    audioIO_.store(audioIO);
    const auto self = std::static_pointer_cast<Drevik_Plugin_AUViewController>(shared_from_this());
    std::shared_ptr<AudioUnit::AUAudioUnit> unit =
        audioIO->createAudioUnit(desc, outError, std::weak_ptr<AUViewConfigurationResponder>(self));

    core_->applySettings();
    core_->didFinishCreateAudioIO(audioIO.get(), engine, core_->settings(), true);
    // The subclass hook follows the core's, so it runs with the settings already applied.
    didFinishCreateAudioIO(audioIO.get(), engine, core_->settings(), true);

    // UIKit work belongs on the main thread. The weak pointer lets the controller go before the
    // block runs, and a view not yet loaded is left to viewDidLoad.
    Foundation::dispatch_async(Foundation::dispatch_get_main_queue(),
                               [controller = std::weak_ptr<Drevik_Plugin_AUViewController>(self)] {
                                   const auto alive = controller.lock();
                                   if (alive && alive->isViewLoaded()) alive->didReadyViewAndAudioUnit();
                               });
    return unit;
}

void Drevik_Plugin_AUViewController::didFinishCreateAudioIO(AudioIO_for_iOS_Plugin* /*audioIO*/,
                                                            iAudioEngine* /*engine*/, Drevik_Settings* /*settings*/,
                                                            bool /*isPlugin*/) {}

void Drevik_Plugin_AUViewController::didReadyViewAndAudioUnit() {
    if (const std::shared_ptr<UIKit::UIViewController> screen = core_->mainViewController()) {
        screen->setModalPresentationStyle(UIKit::UIModalPresentationStyle::FullScreen);
        presentViewController(screen, true, nullptr);
        return;
    }
    updateUI();
    core_->addParamObserver(this);
}

Foundation::NSIndexSet Drevik_Plugin_AUViewController::supportedViewConfigurations(
    const std::vector<AudioUnit::AUAudioUnitViewConfiguration>& availableViewConfigurations) {
    const bool wideLayoutsOnly = isDevice_Mac();
    Foundation::NSIndexSet accepted;
    for (std::size_t index = 0; index < availableViewConfigurations.size(); ++index) {
        const auto& configuration = availableViewConfigurations[index];
        // Written as a negation so that a height that is not a number is refused too.
        if (!(configuration.height > 0.0)) continue;
        // Truncation leaves whole numbers, so the exact comparisons below hold: 1024 x 573 gives
        // 17.87, thus 17, and is taken, while 1366 x 1024 gives 13 and is refused on a desktop.
        const double ratio = std::trunc(configuration.width / configuration.height * 10.0);
        if (!std::isfinite(ratio)) continue;
        if (wideLayoutsOnly && ratio != 17.0 && ratio != 30.0) continue;
        accepted.insert(index);
    }
    return accepted;
}

UIKit::CGSize Drevik_Plugin_AUViewController::preferredContentSize() const {
    if (!isDevice_Mac()) return PREFERRED_CONTENT_SIZE;
    // About 1331.2 x 744.9 points; the ratio stays the same, so the scaled size still counts as 17
    // in supportedViewConfigurations.
    return {PREFERRED_CONTENT_SIZE.width * DESKTOP_SCALE, PREFERRED_CONTENT_SIZE.height * DESKTOP_SCALE};
}

}  // namespace Drevik
