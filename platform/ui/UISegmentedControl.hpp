#ifndef DREVIK_PLATFORM_UI_UISEGMENTEDCONTROL_HPP
#define DREVIK_PLATFORM_UI_UISEGMENTEDCONTROL_HPP

#include <string>
#include <vector>

#include "platform/ui/UIControl.hpp"

namespace Drevik::UIKit {

// A row of segments of equal width, each with a title, at most one of them selected
// (selectedSegmentIndex, UISegmentedControlNoSegment for none). A finger lifting inside over an
// enabled segment selects it and sends ValueChanged when the selection changes; a momentary
// control shows the touched segment only while it is touched, and sends ValueChanged for every
// such tap (its selectedSegmentIndex then names the segment last tapped). Inserting and removing
// segments keeps the selection on its segment (none when that one goes); an index outside the
// segments selects none. Setting the selection in code sends nothing.
//
// Drawn by the toolkit: an outline and dividers in the tint colour, the selected segment filled
// with it and titled in black or white, whichever reads on it, the others titled in the tint
// colour. Main thread only.
class UISegmentedControl : public UIControl {
public:
    static constexpr NSInteger UISegmentedControlNoSegment = -1;
    static constexpr CGFloat kTitleFontSize = 13.0;

    UISegmentedControl();
    explicit UISegmentedControl(const std::vector<std::string>& titles);
    explicit UISegmentedControl(const CGRect& frame);
    // From an interface file: segments (titles separated by "|"), selectedSegmentIndex, momentary.
    explicit UISegmentedControl(NSCoder& coder);
    ~UISegmentedControl() override;

    static void registerClass(UIClassRegistry& registry);

    NSUInteger numberOfSegments() const { return segments_.size(); }
    // At the index, held to 0..numberOfSegments. Animations complete at once.
    void insertSegmentWithTitle(const std::string& title, NSUInteger index, bool animated);
    // An index outside the segments is ignored.
    void removeSegmentAtIndex(NSUInteger index, bool animated);
    void removeAllSegments();
    // Empty for an index outside the segments.
    std::string titleForSegmentAtIndex(NSUInteger index) const;
    void setTitle(const std::string& title, NSUInteger index);
    bool isEnabledForSegmentAtIndex(NSUInteger index) const;
    void setEnabled(bool enabled, NSUInteger index);
    using UIControl::setEnabled;

    NSInteger selectedSegmentIndex() const { return selected_; }
    void setSelectedSegmentIndex(NSInteger index);
    bool isMomentary() const { return momentary_; }
    void setMomentary(bool momentary);

    // The segment at the point (in the bounds), or none.
    NSInteger segmentAtPoint(CGPoint point) const;
    CGRect rectForSegmentAtIndex(NSUInteger index) const;

    bool beginTrackingWithTouch(UITouch& touch, UIEvent* event) override;
    bool continueTrackingWithTouch(UITouch& touch, UIEvent* event) override;
    void endTrackingWithTouch(UITouch* touch, UIEvent* event) override;
    void cancelTrackingWithEvent(UIEvent* event) override;
    void tintColorDidChange() override;
    void drawRect(const CGRect& rect) override;

    // Adds "value", the selected segment's index, and "segments", their titles.
    void describe(Foundation::PropertyList& entry) const override;

private:
    struct Segment {
        std::string title;
        bool enabled = true;
    };

    void setTitles(const std::string& joined);

    std::vector<Segment> segments_;
    NSInteger selected_ = UISegmentedControlNoSegment;
    NSInteger touched_ = UISegmentedControlNoSegment;  // the segment under a finger now
    bool momentary_ = false;
};

}  // namespace Drevik::UIKit

#endif
