#ifndef DREVIK_SCREENS_MAINVIEWCONTROLLER_HPP
#define DREVIK_SCREENS_MAINVIEWCONTROLLER_HPP

#include <functional>
#include <memory>

#include "screens/Drevik_SynthFrmwrk_MainVwCntrlr.hpp"
#include "screens/EditorSurfaceView.hpp"

namespace Drevik {

namespace Cendrova {
class AudioEngine;
}

// The synthesizer's main screen: the synth main-screen frame with the product's editor surface in
// its editor area. It keeps what depends on the modules' types in step with the engine (the
// shape captions of the oscillator and noise types, the oscillator's pitch read-out, the detents
// of the filter's frequency knob and of a tempo-synced LFO's rate knob), switches the four pairs
// (oscillators, envelopes, LFOs, filters) between module A and B, opens the item selector at a
// type picture, and offers the copy menu that copies one module of a pair onto the other or
// swaps them (every write with TOKEN_SCREEN_COMMAND, so the host and all screens hear of it).
//
// The surface's controls are loaded without an owner; their actions (actionToggleOsc: and the
// rest) come up the responder chain to this screen. Each loaded or initialised sound switches
// every pair back to A. The core makes the screen once, through the factory the screens library
// installs, and presents it full screen. Main thread only.
class MainViewController : public Drevik_SynthFrmwrk_MainVwCntrlr {
public:
    // The item selector's line: at most this many cells show, and half a cell more when the
    // catalog holds more, to show that the line scrolls.
    static constexpr unsigned kItemSelectorCells = 10;
    static constexpr unsigned kItemSelectorRoutingCells = 5;

    using Drevik_SynthFrmwrk_MainVwCntrlr::Drevik_SynthFrmwrk_MainVwCntrlr;

    static void registerClass(UIKit::UIClassRegistry& registry);

    // The core's engine when it is the product engine, else none.
    Cendrova::AudioEngine* cendrovaAudioEngine() const;
    // The editor view as the product's surface; none before the view loads.
    EditorSurfaceView* editorSurface() const;

    // The cells wide the item selector's line is for a catalog of that many items.
    static float itemSelectorRows(unsigned itemCount, unsigned limit);

    // ---- The surface in step with the engine
    void updateUI() override;
    void updateOscType();
    void updateOscPitchUI();
    void updateNoiseType();
    void updateFilterType();
    void updateLfoTempoSync();

    // ---- The pairs: 0 shows module A, anything else module B
    void toggleOscPanel(int module);
    void toggleEnvPanel(int module);
    void toggleLfoPanel(int module);
    void toggleFilterPanel(int module);
    // Sent by a pair's A/B selector: its value chooses the module.
    void actionToggleOsc(UIKit::UIView* sender);
    void actionToggleEnv(UIKit::UIView* sender);
    void actionToggleLfo(UIKit::UIView* sender);
    void actionToggleFilter(UIKit::UIView* sender);

    // ---- The item selector
    // A popover at the anchor with the category's catalog (Cendrova::DeviceItemCategory), bound to
    // the parameter; nothing opens when the id names no unsigned integer parameter.
    void showItemSelectorInView(UIKit::UIView* anchor, int category, int paramID);
    // The type of the oscillator or filter shown, the noise type, the routing.
    void actionShowOscItemSelector(UIKit::UIView* sender);
    void actionShowNoiseItemSelector(UIKit::UIView* sender);
    void actionShowFilterItemSelector(UIKit::UIView* sender);
    void actionShowRouterItemSelector(UIKit::UIView* sender);

    // ---- The copy menu
    // An action sheet at the anchor: "A→B", "A←B", "A⇄B" and "Cancel", each running its block.
    void showCopyMenu(UIKit::UIView* anchor, std::function<void()> copyAtoB, std::function<void()> copyBtoA,
                      std::function<void()> copySwap, std::function<void()> onCancel);
    void actionCopyOscParam(UIKit::UIView* sender);
    void actionCopyEnvParam(UIKit::UIView* sender);
    void actionCopyLfoParam(UIKit::UIView* sender);
    void actionCopyFilterParam(UIKit::UIView* sender);

    // ---- From the core
    void didChangeParam(const Parameter* parameter, ParameterObserver::Token originatorToken) override;
    void receiveAudioEngineNotificationWithID(int notificationID, int param) override;

    // The product's surface for the idiom and layout.
    std::shared_ptr<Drevik_SynthFrmwrk_EdtrVw> createEditorViewFor(UIKit::NSInteger idiom, bool isPlugin) override;
    void viewDidLoad() override;

private:
    // The copy menu of a pair, whose two groups are members of the engine's parameter set.
    template <class Group>
    void showCopyMenuOfPair(UIKit::UIView* anchor, Group Cendrova::Parameters::*moduleA,
                            Group Cendrova::Parameters::*moduleB);
    // The shown module's group of a pair: B when the panel's tag is B's, else A.
    template <class Group>
    const Group* shownGroup(int panelTag, int tagA, Group Cendrova::Parameters::*moduleA,
                            Group Cendrova::Parameters::*moduleB) const;
    // After a selector changed the panels' tags.
    void panelsRetagged();
};

}  // namespace Drevik

#endif
