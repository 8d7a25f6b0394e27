#ifndef DREVIK_SCREENS_EDITORSURFACEVIEW_HPP
#define DREVIK_SCREENS_EDITORSURFACEVIEW_HPP

#include <memory>
#include <string>

#include "controls/Drevik_Ctrl_LampSelectorCntnr.hpp"
#include "platform/ui/UIImageView.hpp"
#include "screens/ControlContainerView.hpp"
#include "screens/Drevik_SynthFrmwrk_EdtrVw.hpp"
#include "synth/cendrova/DeviceItem.hpp"
#include "synth/cendrova/Parameters.hpp"

namespace Drevik {

class Drevik_Core;

// The product's editor view: one panel per voice module over the surface's background picture,
// and the A/B selectors of the four pairs (oscillators, envelopes, LFOs, filters). A pair's panel
// edits module A or B by its tag (oscTag and the rest: the module's parameter id base), which
// re-tags and rebinds its controls. The surface also keeps what depends on a module's type in
// step: the shape knobs' captions of the oscillator and noise types, the oscillator's pitch
// read-out, the detents of the filter's frequency knob and of the LFO's rate knob. The product
// main screen drives all of it.
//
//   auto surface = EditorSurfaceView::createInstanceFor(1, true, *core);  // every pair on A
//   surface->setOscTag(11200);                                            // oscillator B
//   surface->updateOscPitchWithParameter(engine.parameters.osc2);         // "+12.50"
//
// The interface files come from drevik-make-surfaces; their selectors, copy buttons and type
// pictures send their actions (actionToggleOsc:, actionCopyOscParam:, actionShowOscItemSelector:
// and their twins) up the responder chain to the screen showing the surface. Main thread only.
class EditorSurfaceView : public Drevik_SynthFrmwrk_EdtrVw {
public:
    // The module A and B tags of the pairs and the single modules' tags.
    static constexpr int OSC_A = 11100, OSC_B = 11200;
    static constexpr int NOISE = 12100;
    static constexpr int ENV_A = 13100, ENV_B = 13200;
    static constexpr int LFO_A = 14100, LFO_B = 14200;
    static constexpr int FILTER_A = 15100, FILTER_B = 15200;
    static constexpr int AMP = 16100;
    static constexpr int DELAY = 20100;

    explicit EditorSurfaceView(UIKit::NSCoder& coder);

    static void registerClass(UIKit::UIClassRegistry& registry);

    // The interface file for the idiom (1 pad, anything else phone) and layout:
    // "EditorSurface_iPad_Plugin", "EditorSurface_iPad_App" or "EditorSurface_iPhone".
    static std::string interfaceFileNameFor(UIKit::NSInteger idiom, bool isPlugin);
    // createInstanceFor:isPlugin:core: the surface of that file, its background picture from the
    // shared framework's bundle, every panel bound to the core's engine on module A. None (with
    // the reason on standard error) when the file cannot be loaded or holds no surface first.
    static std::shared_ptr<EditorSurfaceView> createInstanceFor(UIKit::NSInteger idiom, bool isPlugin,
                                                                const Drevik_Core& core);

    // The frame's size when the surface was made.
    UIKit::CGSize originalSize() const override { return originalSize_; }

    // ---- The pairs: the tag of the panel, the parameter id base of the module it shows; 0
    // without the panel.
    int oscTag() const;
    void setOscTag(int tag);
    int envTag() const;
    void setEnvTag(int tag);
    int lfoTag() const;
    void setLfoTag(int tag);
    int filterTag() const;
    void setFilterTag(int tag);

    // ---- What follows the modules' types
    // The pitch read-out: octaves and semitones of the group as the engine rounds them, plus the
    // fine tune, in semitones with sign and two decimals ("+12.50").
    void updateOscPitchWithParameter(const Cendrova::Parameters::Oscillator& oscillator);
    // The captions of the shape knobs; a null item changes nothing.
    void updateOscTypeWithDeviceItem(const Cendrova::DeviceItem& item);
    void updateNoiseTypeWithDeviceItem(const Cendrova::DeviceItem& item);
    // The comb filters (types 5 and 6) give the frequency knob 11 detents that catch it; any other
    // type lets it turn freely. A null item changes nothing.
    void updateFilterTypeWithDeviceItem(const Cendrova::DeviceItem& item);
    // Tempo-synced, the rate knob steps through 11 positions; free, it turns freely.
    void updateLfoViewWithTempoSynced(bool synced);

    // ---- Outlets
    UIKit::UIImageView* backgroundImageView() const { return backgroundImageView_.get(); }
    OSC_ControlContainerView* oscContainerVw() const { return oscContainerVw_.get(); }
    Noise_ControlContainerView* noiseContainerVw() const { return noiseContainerVw_.get(); }
    ControlContainerView* envContainerVw() const { return envContainerVw_.get(); }
    LFO_ControlContainerView* lfoContainerVw() const { return lfoContainerVw_.get(); }
    Filter_ControlContainerView* filterContainerVw() const { return filterContainerVw_.get(); }
    ControlContainerView* ampContainerVw() const { return ampContainerVw_.get(); }
    ControlContainerView* delayContainerVw() const { return delayContainerVw_.get(); }
    Drevik_Ctrl_LampSelectorCntnr* oscSelectorCtrl() const { return oscSelectorCtrl_.get(); }
    Drevik_Ctrl_LampSelectorCntnr* envSelectorCtrl() const { return envSelectorCtrl_.get(); }
    Drevik_Ctrl_LampSelectorCntnr* lfoSelectorCtrl() const { return lfoSelectorCtrl_.get(); }
    Drevik_Ctrl_LampSelectorCntnr* filterSelectorCtrl() const { return filterSelectorCtrl_.get(); }

private:
    UIKit::CGSize originalSize_;
    Foundation::Weak<UIKit::UIImageView> backgroundImageView_;
    Foundation::Weak<OSC_ControlContainerView> oscContainerVw_;
    Foundation::Weak<Noise_ControlContainerView> noiseContainerVw_;
    Foundation::Weak<ControlContainerView> envContainerVw_;
    Foundation::Weak<LFO_ControlContainerView> lfoContainerVw_;
    Foundation::Weak<Filter_ControlContainerView> filterContainerVw_;
    Foundation::Weak<ControlContainerView> ampContainerVw_;
    Foundation::Weak<ControlContainerView> delayContainerVw_;
    Foundation::Weak<Drevik_Ctrl_LampSelectorCntnr> oscSelectorCtrl_;
    Foundation::Weak<Drevik_Ctrl_LampSelectorCntnr> envSelectorCtrl_;
    Foundation::Weak<Drevik_Ctrl_LampSelectorCntnr> lfoSelectorCtrl_;
    Foundation::Weak<Drevik_Ctrl_LampSelectorCntnr> filterSelectorCtrl_;
};

}  // namespace Drevik

#endif
