/*
 * Turns touches on a row of equal segments into a selected index, and draws that row. selected_
 * and touched_ both index segments_, with -1 for none, so code that changes the list has to keep
 * them in step with it. A touch goes through segmentAtPoint into touched_, and only the end of the
 * touch copies touched_ to selected_ and sends ValueChanged. drawRect reads both indexes, which is
 * why each change to them asks for a redraw.
 */
#include "platform/ui/UISegmentedControl.hpp"

#include <algorithm>

#include "platform/ui/NSCoder.hpp"
#include "platform/ui/UIBezierPath.hpp"
#include "platform/ui/UIClassRegistry.hpp"
#include "platform/ui/UIControlChrome.hpp"
#include "platform/ui/UITouch.hpp"

namespace Drevik::UIKit {

namespace {

constexpr CGFloat kCornerRadius = 5.0;
// Taken off each side, so a segment 100 wide leaves 92 for its title.
constexpr CGFloat kTitlePadding = 4.0;

}  // namespace

UISegmentedControl::UISegmentedControl() = default;

UISegmentedControl::UISegmentedControl(const std::vector<std::string>& titles) {
    // Only the title is given, so each segment starts enabled.
    for (const std::string& title : titles) segments_.push_back({title});
}

UISegmentedControl::UISegmentedControl(const CGRect& frame) : UIControl(frame) {}

UISegmentedControl::UISegmentedControl(NSCoder& coder) : UIControl(coder) {
    // The segments have to come before the selected index: setTitles clears the selection, and
    // setSelectedSegmentIndex turns an index into none when no such segment exists yet.
    if (std::string joined; coder.decode("segments", joined)) setTitles(joined);
    if (NSInteger index = UISegmentedControlNoSegment; coder.decode("selectedSegmentIndex", index)) {
        setSelectedSegmentIndex(index);
    }
    coder.decode("momentary", momentary_);
}

UISegmentedControl::~UISegmentedControl() = default;

void UISegmentedControl::registerClass(UIClassRegistry& registry) {
    // The same order matters to whoever sets these properties: a selectedSegmentIndex set before
    // the segments ends as none. setTitles is private, so it can be named here only because this
    // is a member function.
    registry.add<UISegmentedControl>("UISegmentedControl", "UIControl")
        .property("segments", &UISegmentedControl::setTitles)
        .property("selectedSegmentIndex", &UISegmentedControl::setSelectedSegmentIndex)
        .property("momentary", &UISegmentedControl::setMomentary);
}

// Splits at each bar and keeps empty pieces: "A||B" makes three segments, the middle one untitled,
// and a text without a bar makes one.
void UISegmentedControl::setTitles(const std::string& joined) {
    removeAllSegments();
    std::size_t start = 0;
    while (true) {
        const std::size_t bar = joined.find('|', start);
        // With "A|" the last round starts at 2, the length of the text; substr allows that and
        // gives an empty title instead of throwing.
        segments_.push_back({joined.substr(start, bar == std::string::npos ? std::string::npos : bar - start)});
        if (bar == std::string::npos) break;
        start = bar + 1;
    }
    setNeedsDisplay();
}

// ---- Segments

void UISegmentedControl::insertSegmentWithTitle(const std::string& title, NSUInteger index, bool /*animated*/) {
    // An index past the end appends.
    const NSUInteger at = std::min<NSUInteger>(index, segments_.size());
    segments_.insert(segments_.begin() + static_cast<std::ptrdiff_t>(at), Segment{title});
    // An insertion at or before the selected segment pushes it one to the right. With 1 selected,
    // inserting at 1 makes it 2, while inserting at 2 leaves it at 1.
    if (selected_ != UISegmentedControlNoSegment && static_cast<NSUInteger>(selected_) >= at) ++selected_;
    setNeedsDisplay();
}

void UISegmentedControl::removeSegmentAtIndex(NSUInteger index, bool /*animated*/) {
    if (index >= segments_.size()) return;
    segments_.erase(segments_.begin() + static_cast<std::ptrdiff_t>(index));
    // With 2 selected, removing 0 makes it 1 and removing 2 makes it none. When nothing is
    // selected, -1 matches neither branch and stays.
    if (selected_ == static_cast<NSInteger>(index)) {
        selected_ = UISegmentedControlNoSegment;
    } else if (selected_ > static_cast<NSInteger>(index)) {
        --selected_;
    }
    // Dropped rather than shifted, since the segments have moved under the finger; the next touch
    // event looks it up again.
    touched_ = UISegmentedControlNoSegment;
    setNeedsDisplay();
}

void UISegmentedControl::removeAllSegments() {
    segments_.clear();
    selected_ = touched_ = UISegmentedControlNoSegment;
    setNeedsDisplay();
}

std::string UISegmentedControl::titleForSegmentAtIndex(NSUInteger index) const {
    return index < segments_.size() ? segments_[index].title : std::string();
}

void UISegmentedControl::setTitle(const std::string& title, NSUInteger index) {
    if (index >= segments_.size()) return;
    segments_[index].title = title;
    setNeedsDisplay();
}

bool UISegmentedControl::isEnabledForSegmentAtIndex(NSUInteger index) const {
    // An index outside the segments reads as disabled.
    return index < segments_.size() && segments_[index].enabled;
}

void UISegmentedControl::setEnabled(bool enabled, NSUInteger index) {
    if (index >= segments_.size()) return;
    // Disabling a segment keeps touches from choosing it but does not deselect it if it is already
    // selected.
    segments_[index].enabled = enabled;
    setNeedsDisplay();
}

void UISegmentedControl::setSelectedSegmentIndex(NSInteger index) {
    // Only the range is checked, so code can select a disabled segment that a finger could not.
    const bool valid = index >= 0 && static_cast<NSUInteger>(index) < segments_.size();
    selected_ = valid ? index : UISegmentedControlNoSegment;
    setNeedsDisplay();
}

void UISegmentedControl::setMomentary(bool momentary) {
    momentary_ = momentary;
    setNeedsDisplay();
}

// ---- Geometry

CGRect UISegmentedControl::rectForSegmentAtIndex(NSUInteger index) const {
    const CGRect box = bounds();
    // Returns before the division below, which would otherwise be by zero.
    if (segments_.empty()) return CGRectNull();
    // In bounds 300 wide, three segments are 100 each and index 2 starts 200 from the left. The
    // index is not checked; one past the last gives a rectangle beyond the bounds.
    const CGFloat width = box.size.width / static_cast<CGFloat>(segments_.size());
    return {{CGRectGetMinX(box) + width * static_cast<CGFloat>(index), CGRectGetMinY(box)}, {width, box.size.height}};
}

NSInteger UISegmentedControl::segmentAtPoint(CGPoint point) const {
    if (!CGRectContainsPoint(bounds(), point) || segments_.empty()) return UISegmentedControlNoSegment;
    const CGFloat width = bounds().size.width / static_cast<CGFloat>(segments_.size());
    // Inverse of rectForSegmentAtIndex: in bounds 300 wide with three segments, 250 from the left
    // gives 2.5, cut to 2. The clamp below holds a point at the right edge to the last segment,
    // should the division round up to the count.
    const auto index = static_cast<NSInteger>((point.x - CGRectGetMinX(bounds())) / width);
    return std::clamp<NSInteger>(index, 0, static_cast<NSInteger>(segments_.size()) - 1);
}

// ---- Tracking

bool UISegmentedControl::beginTrackingWithTouch(UITouch& touch, UIEvent* event) {
    // The touch-down is treated as a first move, so the segment lights at once.
    return continueTrackingWithTouch(touch, event);
}

bool UISegmentedControl::continueTrackingWithTouch(UITouch& touch, UIEvent* /*event*/) {
    const NSInteger under = segmentAtPoint(touch.locationInView(this));
    // Over a disabled segment or outside the bounds nothing is touched, so lifting there chooses
    // nothing. Tracking still goes on, and the finger can slide back onto a segment.
    touched_ = under != UISegmentedControlNoSegment && segments_[static_cast<std::size_t>(under)].enabled
                   ? under
                   : UISegmentedControlNoSegment;
    setNeedsDisplay();
    return true;
}

void UISegmentedControl::endTrackingWithTouch(UITouch* touch, UIEvent* event) {
    // Takes the final position into account; without a touch, the segment found by the last move
    // stands.
    if (touch) continueTrackingWithTouch(*touch, event);
    // Copied out because touched_ is cleared before the action goes out, so a handler finds the
    // control at rest.
    const NSInteger chosen = touched_;
    touched_ = UISegmentedControlNoSegment;
    setNeedsDisplay();
    // Tapping the selected segment again is silent, except on a momentary control, where each tap
    // counts.
    if (chosen == UISegmentedControlNoSegment || (!momentary_ && chosen == selected_)) return;
    // Stored before sending, so that handlers read the new index.
    selected_ = chosen;
    sendActionsForControlEvents(UIControlEventValueChanged);
}

void UISegmentedControl::cancelTrackingWithEvent(UIEvent* /*event*/) {
    // The selection was not touched during tracking, so there is nothing to restore and nothing to
    // send.
    touched_ = UISegmentedControlNoSegment;
    setNeedsDisplay();
}

// ---- Drawing

void UISegmentedControl::tintColorDidChange() {
    UIControl::tintColorDidChange();
    setNeedsDisplay();
}

void UISegmentedControl::drawRect(const CGRect& /*rect*/) {
    const bool enabled = isEnabled();
    const UIColor tint = tintColor();
    const CGRect box = bounds();
    // A momentary control at rest fills nothing, even though selected_ still holds the last tap.
    const NSInteger filled = momentary_ ? touched_ : selected_;
    const UIFont font = UIFont::systemFontOfSize(kTitleFontSize);
    const NSUInteger count = segments_.size();
    for (NSUInteger index = 0; index < count; ++index) {
        const auto at = static_cast<NSInteger>(index);
        const CGRect segment = rectForSegmentAtIndex(index);
        const bool segmentEnabled = enabled && segments_[index].enabled;
        // The selected segment is filled; one under the finger on its way there is lit lighter.
        const bool pressed = at == touched_ && at != filled;
        if (at == filled || pressed) {
            UIRectCorner corners = UIRectCorner(0);
            // Only corners on the outline are rounded. A lone segment is both first and last and
            // gets all four.
            if (index == 0) corners = corners | UIRectCorner::TopLeft | UIRectCorner::BottomLeft;
            if (index + 1 == count) corners = corners | UIRectCorner::TopRight | UIRectCorner::BottomRight;
            const UIColor fill = pressed ? tint.colorWithAlphaComponent(tint.alpha() * 0.35) : tint;
            Chrome::dimmedUnless(segmentEnabled, fill).setFill();
            UIBezierPath::bezierPathWithRoundedRect(segment, corners, {kCornerRadius, kCornerRadius}).fill();
        }
        // Each segment but the first draws the divider on its left edge. The one on its right
        // comes with the next round, so both lie over a filled segment.
        if (index > 0) {
            Chrome::strokeLine({CGRectGetMinX(segment), CGRectGetMinY(box) + 1.0},
                               {CGRectGetMinX(segment), CGRectGetMaxY(box) - 1.0}, 1.0,
                               Chrome::dimmedUnless(enabled, tint));
        }
        // A segment that is only pressed keeps the tint for its title, as its fill is faint.
        const UIColor ink = at == filled ? Chrome::contrastingText(tint) : tint;
        Chrome::drawTextLine(segments_[index].title, CGRectInset(segment, kTitlePadding, 0.0), font,
                             Chrome::dimmedUnless(segmentEnabled, ink), NSTextAlignment::Center);
    }
    // Stroked last, so the fills do not cover the outline.
    Chrome::strokeRoundedRect(box, kCornerRadius, 1.0, Chrome::dimmedUnless(enabled, tint));
}

void UISegmentedControl::describe(Foundation::PropertyList& entry) const {
    UIControl::describe(entry);
    // This is -1 when nothing is selected.
    entry["value"] = selected_;
    Foundation::PropertyList titles = Foundation::PropertyList::array();
    for (const Segment& segment : segments_) titles.push_back(segment.title);
    entry["segments"] = std::move(titles);
}

}  // namespace Drevik::UIKit
