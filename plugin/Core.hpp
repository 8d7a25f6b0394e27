#ifndef DREVIK_PLUGIN_CORE_HPP
#define DREVIK_PLUGIN_CORE_HPP

#include <memory>
#include <optional>
#include <string>

#include "plugin/Drevik_Core.hpp"
#include "synth/iSynthAudioEngine.hpp"

namespace Drevik {

namespace Cendrova {
class AudioEngine;
}

// The product's core: the product engine over the document kinds and places of the shared
// framework, the settings shared with the containing application, and the shared framework's
// start-up sound. Made with Drevik_Core::create<Core>(). Once initialised, it has the look
// installer (when one is set) install the product look over it; its main screen comes from the
// main-screen factory (when one is set).
class Core : public Drevik_Core {
public:
    // Runs with every core right after its initialisation succeeded. The painter sets it (the
    // editor's look lies above this layer); nothing is installed while none is set.
    using LookInstaller = void (*)(const std::shared_ptr<Drevik_Core>& core);
    static void setLookInstaller(LookInstaller installer);
    // Makes a core's main screen when it is first asked for. The screens set it (they lie above
    // this layer); while none is set a core has no main screen, and its view controller listens
    // to the parameters itself.
    using MainViewControllerFactory =
        std::shared_ptr<UIKit::UIViewController> (*)(const std::shared_ptr<Drevik_Core>& core);
    static void setMainViewControllerFactory(MainViewControllerFactory factory);

    // The name and parameter set the engine's documents are written with.
    static constexpr const char* kProductName = "Cendrova";
    static constexpr int PARAMETER_SET_VERSION = 2;

    // The engine's document kinds, extensions and places: the read-only places of
    // resourceConfiguration, then the sound user and program roots and the MIDI-mapping,
    // arpeggiator and micro-tuning user roots, each made when missing.
    static iSynthAudioEngine::Config engineConfiguration();
    // The kinds with the read-only places of the resources alone (the factory sounds, samples
    // and wave tables), for a program that only renders: no user root is made.
    static iSynthAudioEngine::Config resourceConfiguration();
    // The kinds' names and extensions alone, without any place.
    static iSynthAudioEngine::Config documentKinds();

    Cendrova::AudioEngine& productEngine() const;

    std::optional<std::string> defaultSoundPresetPath() const override;
    std::string productName() const override { return kProductName; }
    std::string productCopyrightYear() const override { return "2021-2025"; }

protected:
    bool init() override;
    // Makes the user roots first, then the engine from engineConfiguration.
    std::unique_ptr<iAudioEngine> createAudioEngine() override;
    std::unique_ptr<Drevik_Settings> createSettings() override;
    std::shared_ptr<UIKit::UIViewController> createMainViewController() override;
};

}  // namespace Drevik

#endif
