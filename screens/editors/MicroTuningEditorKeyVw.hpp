#ifndef DREVIK_SCREENS_EDITORS_MICROTUNINGEDITORKEYVW_HPP
#define DREVIK_SCREENS_EDITORS_MICROTUNINGEDITORKEYVW_HPP

#include <memory>

#include "platform/ui/UIView.hpp"

namespace Drevik {

class Drevik_Core;
class MicroTuning;

namespace UIKit {
class UIControl;
class UILabel;
class UISlider;
class UIStepper;
}  // namespace UIKit

// One row of the micro-tuning editor, as the interface file "MicroTuningEditorKeyVw" lays it out:
// the note name, the detune in cents and a slider and a stepper in cents, on a white or dark grey
// ground after the key colour of its pitch class. A change of either control stores the rounded
// whole cents (held to -100..100 by the table) through the table's writer, which the render thread
// takes as a whole from its next block, and shows what is stored. With no synthesizer engine the
// row shows name and colour and ignores its controls. Main thread only.
class MicroTuningEditorKeyContentVw : public UIKit::UIView {
public:
    static constexpr const char* kClassName = "_MicroTuningEditorKeyVw";

    explicit MicroTuningEditorKeyContentVw(const UIKit::CGRect& frame);
    explicit MicroTuningEditorKeyContentVw(UIKit::NSCoder& coder);

    static void registerClass(UIKit::UIClassRegistry& registry);

    std::shared_ptr<Drevik_Core> core() const { return core_.lock(); }
    void setCore(const std::shared_ptr<Drevik_Core>& core) { core_ = core; }
    // The pitch class edited is this modulo 12; setting it shows the row anew.
    int keyNumberOfOctave() const { return keyNumberOfOctave_; }
    void setKeyNumberOfOctave(int keyNumber);
    // The instrument's tuning table, or none without a synthesizer engine.
    MicroTuning* microTuning() const;

    // Name, colours and the stored detune.
    void updateUI();
    void setupAppearanceIsWhiteKey(bool isWhiteKey, const char* name);
    // The slider's or the stepper's value-changed action.
    void actionValueChanged(UIKit::UIControl* sender);

    UIKit::UILabel* name() const { return name_.get(); }
    UIKit::UILabel* label() const { return label_.get(); }
    UIKit::UISlider* slider() const { return slider_.get(); }
    UIKit::UIStepper* stepper() const { return stepper_.get(); }

private:
    int pitchClass() const;

    std::weak_ptr<Drevik_Core> core_;
    int keyNumberOfOctave_ = 0;
    UIKit::Weak<UIKit::UILabel> name_;
    UIKit::Weak<UIKit::UILabel> label_;
    UIKit::Weak<UIKit::UISlider> slider_;
    UIKit::Weak<UIKit::UIStepper> stepper_;
};

// Where the screen's interface file places a row: it loads the row content from the interface file
// "MicroTuningEditorKeyVw" into itself (a point in from its top and bottom edges) and hands the
// core, the key number and refreshes on to it.
class MicroTuningEditorKeyVw : public UIKit::UIView {
public:
    static constexpr const char* kNibName = "MicroTuningEditorKeyVw";

    explicit MicroTuningEditorKeyVw(const UIKit::CGRect& frame);
    explicit MicroTuningEditorKeyVw(UIKit::NSCoder& coder);

    static void registerClass(UIKit::UIClassRegistry& registry);

    // The loaded row, or none when the file gave none.
    MicroTuningEditorKeyContentVw* keyView() const;
    std::shared_ptr<Drevik_Core> core() const { return core_.lock(); }
    void setCore(const std::shared_ptr<Drevik_Core>& core);
    // 0 without a row.
    int keyNumberOfOctave() const;
    void setKeyNumberOfOctave(int keyNumber);
    void updateUI();

private:
    // Loads the row content and adds it; a file that does not load is reported on the standard
    // error stream and leaves the placeholder empty.
    void loadNib();

    std::weak_ptr<Drevik_Core> core_;
};

}  // namespace Drevik

#endif
