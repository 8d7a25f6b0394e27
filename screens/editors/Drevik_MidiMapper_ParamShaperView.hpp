#ifndef DREVIK_SCREENS_EDITORS_DREVIK_MIDIMAPPER_PARAMSHAPERVIEW_HPP
#define DREVIK_SCREENS_EDITORS_DREVIK_MIDIMAPPER_PARAMSHAPERVIEW_HPP

#include "engine/MidiParamMapper.hpp"
#include "platform/ui/UIView.hpp"

namespace Drevik {

class Parameter;
class iAudioEngine;

namespace UIKit {
class UITapGestureRecognizer;
}

// The response curve of one parameter's MIDI mapping, drawn by the painter and edited in place in
// the mapper's element. A finger drags one of three points by the third of the view it comes down
// in: the left end (yL), the breakpoint (yC) or the right end (yR); dragging the whole height
// moves it by a third of the range, upward raising it, quantised to hundredths for a float
// parameter and to 1/127 for any other. The curve of an integer or on/off parameter stays one
// straight line between its ends, so its breakpoint follows them and cannot be dragged. A double
// tap restores the parameter's default curve. Without an engine or a mapping it draws the default
// line disabled and ignores fingers. Main thread only.
class Drevik_MidiMapper_ParamShaperView : public UIKit::UIView {
public:
    static constexpr UIKit::CGFloat kInset = 5.0;

    // initWithFrame:, initWithCoder:; both run initialize_ParamShaperView.
    explicit Drevik_MidiMapper_ParamShaperView(const UIKit::CGRect& frame = UIKit::CGRectZero);
    explicit Drevik_MidiMapper_ParamShaperView(UIKit::NSCoder& coder);

    static void registerClass(UIKit::UIClassRegistry& registry);

    int paramIndex() const { return paramIndex_; }
    void setParamIndex(int paramIndex) { paramIndex_ = paramIndex; }
    // Not owned; none leaves the view nothing to edit.
    iAudioEngine* audioEngine() const { return audioEngine_; }
    void setAudioEngine(iAudioEngine* engine) { audioEngine_ = engine; }

    // The point a finger drags: 0 left end, 1 breakpoint, 2 right end.
    unsigned operatingPos() const { return operatingPos_; }
    Parameter* parameter() const;
    bool isFloatParam() const;
    bool isIntParam() const;
    MidiParamMapper::Element* midiParamMapperElement() const;
    // The dragged point's height; 0 without a mapping.
    float operatingPosValue() const;
    // Sets the dragged point (an integer curve's breakpoint follows its ends) and redraws; nothing
    // without a mapping.
    void setOperatingPosValue(float value);

    void touchesBegan(const UIKit::UITouchSet& touches, UIKit::UIEvent* event) override;
    void touchesMoved(const UIKit::UITouchSet& touches, UIKit::UIEvent* event) override;
    void drawRect(const UIKit::CGRect& rect) override;
    // The double tap.
    void selTapGesture(UIKit::UITapGestureRecognizer* recognizer);

private:
    void initialize_ParamShaperView();

    int paramIndex_ = 0;
    iAudioEngine* audioEngine_ = nullptr;
    unsigned operatingPos_ = 0;
    float operatingPosValue_internal_ = 0.0f;
    UIKit::CGPoint lastTouchPoint_;
};

}  // namespace Drevik

#endif
