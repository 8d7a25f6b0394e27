/*
 * Builds and runs an alert or action sheet: a panel with title, message, text fields and a
 * scrolling area of buttons. Actions and fields may be added before or after the view loads;
 * loadView collects the earlier ones, and the adding methods attach later ones themselves. The
 * view's layout pass calls back into layoutAlert, which measures, places and hides the parts. A
 * press goes through pressAction, which dismisses the alert and hands the action's handler to the
 * dismissal as its completion. A change to an action reaches its button through the action's weak
 * link to the alert.
 */
#include "platform/ui/UIAlertController.hpp"

#include <algorithm>
#include <cmath>

#include "platform/ui/ChromeButton.hpp"
#include "platform/ui/ChromeGlyphView.hpp"
#include "platform/ui/UILabel.hpp"
#include "platform/ui/UIScrollView.hpp"
#include "platform/ui/UITextField.hpp"

namespace Drevik::UIKit {

namespace {

const UIColor kPanelColor = UIColor::colorWithWhite(0.97, 1.0);
const UIColor kDimColor = UIColor::colorWithWhite(0.0, 0.4);
const UIColor kSeparatorColor = UIColor::colorWithWhite(0.0, 0.2);
const UIColor kDisabledTitleColor = UIColor::colorWithWhite(0.55, 1.0);
constexpr CGFloat kTitleFontSize = 17.0;
constexpr CGFloat kMessageFontSize = 13.0;
constexpr CGFloat kButtonFontSize = 17.0;
constexpr CGFloat kTextPadding = 20.0;
constexpr CGFloat kFieldSpacing = 8.0;
constexpr CGFloat kSheetEdge = 8.0;
constexpr CGFloat kCheckmarkWidth = 32.0;
constexpr CGFloat kFieldInset = 6.0;

// The alert's view: it lays the panel out and hears touches on the dimmed window around it.
class AlertView : public UIView {
public:
    explicit AlertView(UIAlertController& alert) : alert_(&alert) { setOpaque(false); }
    void layoutSubviews() override {
        if (UIAlertController* alert = alert_.get()) alert->layoutAlert();
    }
    void touchesBegan(const UITouchSet& /*touches*/, UIEvent* /*event*/) override {
        if (UIAlertController* alert = alert_.get()) alert->backgroundTouched();
    }
    void touchesMoved(const UITouchSet& /*touches*/, UIEvent* /*event*/) override {}
    void touchesEnded(const UITouchSet& /*touches*/, UIEvent* /*event*/) override {}
    void touchesCancelled(const UITouchSet& /*touches*/, UIEvent* /*event*/) override {}

private:
    // Weak because the alert owns its view: a strong link back would keep both alive for good. A
    // view that outlives the alert does nothing.
    Weak<UIAlertController> alert_;
};

// The panel keeps the touches that land on it between its buttons.
class AlertPanelView : public UIView {
public:
    // Empty, so the touch ends here: handed on to the superview, it would count as one on the
    // background and cancel an action sheet.
    void touchesBegan(const UITouchSet& /*touches*/, UIEvent* /*event*/) override {}
    void touchesMoved(const UITouchSet& /*touches*/, UIEvent* /*event*/) override {}
    void touchesEnded(const UITouchSet& /*touches*/, UIEvent* /*event*/) override {}
    void touchesCancelled(const UITouchSet& /*touches*/, UIEvent* /*event*/) override {}
};

std::shared_ptr<UILabel> makeTextLabel(const UIFont& font) {
    auto label = std::make_shared<UILabel>();
    label->setFont(font);
    label->setNumberOfLines(0);
    label->setLineBreakMode(NSLineBreakMode::ByWordWrapping);
    label->setTextAlignment(NSTextAlignment::Center);
    label->setTextColor(UIColor::blackColor());
    return label;
}

// Rounded up, so that a text measuring 20.3 points gets 21 and its last line is not cut. An empty
// text takes no height at all.
CGFloat textHeight(const UILabel& label, CGFloat width) {
    if (label.text().empty()) return 0.0;
    return std::ceil(label.sizeThatFits({width, 0.0}).height);
}

}  // namespace

// ---- Actions

UIAlertAction::UIAlertAction(std::string title, UIAlertActionStyle style, Handler handler)
    : title_(std::move(title)), style_(style), handler_(std::move(handler)) {}

std::shared_ptr<UIAlertAction> UIAlertAction::actionWithTitle(const std::string& title, UIAlertActionStyle style,
                                                              Handler handler) {
    return std::make_shared<UIAlertAction>(title, style, std::move(handler));
}

void UIAlertAction::setEnabled(bool enabled) {
    enabled_ = enabled;
    changed();
}

// Takes two keys. "checked" accepts a bool or a number, where 2 counts as true just as 1 does;
// "titleTextAlignment" accepts an alignment or its number, so 1 gives Center and 5 is refused.
// Another key, or a value of another type, answers false and leaves the action and its button as
// they were.
bool UIAlertAction::setValueForKey(const KeyValue& value, std::string_view key) {
    if (key == "checked") {
        if (const bool* flag = std::get_if<bool>(&value)) {
            checked_ = *flag;
        } else if (const NSInteger* number = std::get_if<NSInteger>(&value)) {
            checked_ = *number != 0;
        } else {
            return false;
        }
        changed();
        return true;
    }
    if (key == "titleTextAlignment") {
        if (const NSTextAlignment* alignment = std::get_if<NSTextAlignment>(&value)) {
            titleTextAlignment_ = *alignment;
        } else if (const NSInteger* number = std::get_if<NSInteger>(&value); number && *number >= 0 && *number <= 4) {
            titleTextAlignment_ = static_cast<NSTextAlignment>(*number);
        } else {
            return false;
        }
        changed();
        return true;
    }
    return false;
}

// Does nothing until addAction has linked the action to an alert; addAction then styles the button
// from the values set by that time.
void UIAlertAction::changed() {
    UIAlertController* const alert = alert_.get();
    if (!alert) return;
    for (const auto& entry : alert->buttons_) {
        if (entry.action.get() == this) alert->refreshButton(entry);
    }
}

// ---- The alert

UIAlertController::UIAlertController(const std::string& title, const std::string& message, UIAlertControllerStyle style)
    : style_(style), message_(message) {
    UIViewController::setTitle(title);
    setModalPresentationStyle(UIModalPresentationStyle::Custom);
}

std::shared_ptr<UIAlertController> UIAlertController::alertControllerWithTitle(const std::string& title,
                                                                               const std::string& message,
                                                                               UIAlertControllerStyle style) {
    return std::make_shared<UIAlertController>(title, message, style);
}

UIAlertController::~UIAlertController() = default;

void UIAlertController::setMessage(const std::string& message) {
    message_ = message;
    if (messageLabel_) {
        messageLabel_->setText(message);
        view()->setNeedsLayout();
    }
}

// Ignored without notice are a null action, one that already belongs to an alert, and a second
// cancel action. Other methods rely on there being at most one cancel action: shownButtons keeps a
// single pointer to it.
void UIAlertController::addAction(const std::shared_ptr<UIAlertAction>& action) {
    if (!action || action->alert_) return;
    const bool cancel = action->style() == UIAlertActionStyle::Cancel;
    if (cancel && std::any_of(actions_.begin(), actions_.end(),
                              [](const auto& a) { return a->style() == UIAlertActionStyle::Cancel; })) {
        return;
    }
    action->alert_ = this;
    actions_.push_back(action);
    // The alert owns the button and the button owns this closure, so a strong link to the alert
    // would form a cycle and the alert would never be freed.
    auto button =
        std::make_shared<ChromeButton>([self = Weak<UIAlertController>(this), weak = Weak<UIAlertAction>(action)] {
            if (UIAlertController* alert = self.get()) alert->pressAction(weak.lock());
        });
    button->titleLabel()->setFont(UIFont::systemFontOfSize(kButtonFontSize));
    button->setTitle(action->title(), UIControlStateNormal);
    auto checkmark = std::make_shared<ChromeGlyphView>(ChromeGlyphView::Glyph::Checkmark);
    button->addSubview(checkmark);
    const auto line = [&button] {
        auto view = std::make_shared<UIView>();
        view->setBackgroundColor(kSeparatorColor);
        view->setUserInteractionEnabled(false);
        button->addSubview(view);
        return view;
    };
    buttons_.push_back({action, button, checkmark, line(), line()});
    refreshButton(buttons_.back());
    if (buttonArea_) {
        buttonArea_->addSubview(button);
        view()->setNeedsLayout();
    }
}

// Only an action already added can be preferred; another one, or null, clears the preference. All
// buttons are refreshed because the one that loses the preference has to turn back from bold.
void UIAlertController::setPreferredAction(const std::shared_ptr<UIAlertAction>& action) {
    const bool ours = action && std::find(actions_.begin(), actions_.end(), action) != actions_.end();
    preferredAction_ = ours ? action : nullptr;
    for (const auto& entry : buttons_) refreshButton(entry);
}

void UIAlertController::addTextFieldWithConfigurationHandler(const std::function<void(UITextField&)>& configuration) {
    if (style_ != UIAlertControllerStyle::Alert) return;
    // The field sits in a white well of its own, its text clear of the well's edges.
    auto well = std::make_shared<UIView>();
    well->setBackgroundColor(UIColor::whiteColor());
    well->layer().setBorderWidth(0.5);
    well->layer().setBorderColor(kSeparatorColor);
    well->layer().setCornerRadius(4.0);
    auto field = std::make_shared<UITextField>();
    field->setTextColor(UIColor::blackColor());
    well->addSubview(field);
    // The two lists run in parallel: layoutAlert uses one index for a field and its well.
    textFields_.push_back(field);
    fieldWells_.push_back(well);
    if (configuration) configuration(*field);
    if (panel_) {
        panel_->addSubview(well);
        view()->setNeedsLayout();
    }
}

// Null before the view loads and for a button that is not shown, such as the cancel action of a
// sheet in a popover.
UIButton* UIAlertController::buttonForAction(const UIAlertAction& action) const {
    if (!isViewLoaded()) return nullptr;
    for (const ActionButton* entry : shownButtons()) {
        if (entry->action.get() == &action) return entry->button.get();
    }
    return nullptr;
}

// Sets font, colours, enabling, insets and checkmark afresh from the action, so it can be repeated
// after a change; addAction, setPreferredAction and the action's own changed() call it.
void UIAlertController::refreshButton(const ActionButton& entry) const {
    const UIAlertAction& action = *entry.action;
    ChromeButton& button = *entry.button;
    const bool bold = action.style() == UIAlertActionStyle::Cancel || preferredAction_ == entry.action;
    button.titleLabel()->setFont(bold ? UIFont::boldSystemFontOfSize(kButtonFontSize)
                                      : UIFont::systemFontOfSize(kButtonFontSize));
    button.setTitleColor(
        action.style() == UIAlertActionStyle::Destructive ? std::optional(UIColor::systemRedColor()) : std::nullopt,
        UIControlStateNormal);
    button.setTitleColor(kDisabledTitleColor, UIControlStateDisabled);
    button.setEnabled(action.isEnabled());
    // A checkmark's place at the right is kept clear; a centred title keeps as much clear at the
    // left so that it stays in the middle.
    const CGFloat right = kMargin + (action.isChecked() ? kCheckmarkWidth : 0.0);
    // A left-aligned title of a checked action ends up with kMargin at the left and kMargin + 32
    // at the right.
    CGFloat left = right;
    switch (action.titleTextAlignment()) {
        case NSTextAlignment::Left:
        case NSTextAlignment::Natural:
        case NSTextAlignment::Justified:
            button.setContentHorizontalAlignment(UIControlContentHorizontalAlignment::Left);
            left = kMargin;
            break;
        case NSTextAlignment::Right:
            button.setContentHorizontalAlignment(UIControlContentHorizontalAlignment::Right);
            break;
        case NSTextAlignment::Center:
            button.setContentHorizontalAlignment(UIControlContentHorizontalAlignment::Center);
            break;
    }
    button.setContentEdgeInsets(UIEdgeInsetsMake(0.0, left, 0.0, right));
    entry.checkmark->setHidden(!action.isChecked());
    entry.checkmark->setNeedsDisplay();
}

// ---- Pressing

void UIAlertController::pressAction(const std::shared_ptr<UIAlertAction>& action) {
    // Null comes from the button's weak link once the action is gone.
    if (!action || !action->isEnabled() || std::find(actions_.begin(), actions_.end(), action) == actions_.end()) {
        return;
    }
    // The dismissal may release the last other owner of the alert; this keeps it alive to the end
    // of the call.
    const std::shared_ptr<UIViewController> keep = sharedAs<UIViewController>();
    // The closure owns the action, and the handler is copied before it runs, so both last through
    // the call even if the handler lets go of the alert.
    const auto run = [action] {
        if (const UIAlertAction::Handler handler = action->handler()) handler(*action);
    };
    const std::shared_ptr<UIViewController> presenter = presentingViewController();
    if (!presenter) {
        run();
        return;
    }
    // As the completion, the handler can present something else from the same presenter. Without a
    // presenter there is no dismissal to wait for, so it has run at once above.
    presenter->dismissViewControllerAnimated(true, run);
}

// Only a sheet outside a popover reacts; a plain alert has to be answered with a button. A sheet
// without a cancel action stays, and a disabled cancel action is stopped in pressAction.
void UIAlertController::backgroundTouched() {
    if (style_ == UIAlertControllerStyle::ActionSheet && !isInPopover()) {
        for (const auto& action : actions_) {
            if (action->style() == UIAlertActionStyle::Cancel) pressAction(action);
        }
    }
}

// Unlike pressAction this starts no dismissal; it only runs the cancel action's handler.
void UIAlertController::wasDismissedByTouchOutside() { runCancelAction(); }

void UIAlertController::runCancelAction() {
    for (const auto& action : actions_) {
        if (action->style() == UIAlertActionStyle::Cancel && action->handler()) action->handler()(*action);
    }
}

// ---- The view

void UIAlertController::loadView() {
    auto view = std::make_shared<AlertView>(*this);
    setView(view);
    panel_ = std::make_shared<AlertPanelView>();
    panel_->setBackgroundColor(kPanelColor);
    panel_->setClipsToBounds(true);
    view->addSubview(panel_);
    titleLabel_ = makeTextLabel(UIFont::boldSystemFontOfSize(kTitleFontSize));
    titleLabel_->setText(title());
    messageLabel_ = makeTextLabel(UIFont::systemFontOfSize(kMessageFontSize));
    messageLabel_->setText(message_);
    panel_->addSubview(titleLabel_);
    panel_->addSubview(messageLabel_);
    // Fields and buttons added before now have waited in fieldWells_ and buttons_; those added
    // later attach themselves.
    for (const auto& well : fieldWells_) panel_->addSubview(well);
    buttonArea_ = std::make_shared<UIScrollView>();
    buttonArea_->setBackgroundColor(std::nullopt);
    buttonArea_->setOpaque(false);
    // A button then hears its touch at once, not after the scroll view has waited to see whether a
    // drag begins.
    buttonArea_->setDelaysContentTouches(false);
    panel_->addSubview(buttonArea_);
    for (const auto& entry : buttons_) buttonArea_->addSubview(entry.button);
}

void UIAlertController::viewDidAppear(bool animated) {
    UIViewController::viewDidAppear(animated);
    if (!textFields_.empty()) textFields_.front()->becomeFirstResponder();
}

// Tests how the alert is shown now, not which style was asked for; false while nothing presents
// it.
bool UIAlertController::isInPopover() const {
    UIPresentationController* const presentation = presentingViewController() ? presentationController() : nullptr;
    return presentation && presentation->isShown() &&
           presentation->shownPresentationStyle() == UIModalPresentationStyle::Popover;
}

// Counts the shown buttons, so two plain actions sit side by side just as one action and cancel
// do; a sheet is stacked whatever its count.
bool UIAlertController::showsInRow() const {
    return style_ == UIAlertControllerStyle::Alert && shownButtons().size() == 2;
}

// Gives the buttons in display order. The pointers lead into buttons_ and hold only until the next
// addAction, which may move its entries. A sheet in a popover leaves cancel out.
std::vector<const UIAlertController::ActionButton*> UIAlertController::shownButtons() const {
    const bool withCancel = !(style_ == UIAlertControllerStyle::ActionSheet && isInPopover());
    std::vector<const ActionButton*> shown;
    const ActionButton* cancel = nullptr;
    for (const ActionButton& entry : buttons_) {
        if (entry.action->style() == UIAlertActionStyle::Cancel) {
            cancel = &entry;
        } else {
            shown.push_back(&entry);
        }
    }
    if (cancel && withCancel) {
        // Side by side the cancel action keeps its place; stacked, it goes last.
        const bool row = style_ == UIAlertControllerStyle::Alert && shown.size() == 1;
        // With the actions Cancel, OK the index is 0 and cancel stays first; with OK, Cancel it is
        // 1 and cancel stays second. Cancel, A, B is stacked instead and comes out as A, B,
        // Cancel.
        const auto place =
            std::find_if(buttons_.begin(), buttons_.end(), [cancel](const ActionButton& e) { return &e == cancel; });
        const auto index = static_cast<std::size_t>(place - buttons_.begin());
        shown.insert(row ? shown.begin() + static_cast<std::ptrdiff_t>(std::min(index, shown.size())) : shown.end(),
                     cancel);
    }
    return shown;
}

// In a popover the panel takes the view's width. Otherwise the fixed width gives way to a narrow
// view: a sheet in one 300 wide gets at most 300 - 2 * 8 = 284. Before the view loads, kSheetWidth
// stands for the view's width.
CGFloat UIAlertController::panelWidth() const {
    if (isInPopover()) return isViewLoaded() ? viewIfLoaded()->bounds().size.width : kSheetWidth;
    const CGFloat room = isViewLoaded() ? viewIfLoaded()->bounds().size.width : kSheetWidth;
    if (style_ == UIAlertControllerStyle::Alert) return std::max(std::min(kAlertWidth, room - 2.0 * kMargin), 0.0);
    return std::max(std::min(kSheetWidth, room - 2.0 * kSheetEdge), 0.0);
}

// Has to add up the same steps that layoutAlert takes when it places the header. A title 21 high
// and a message 32 high give 20 + 21 + 4 + 32 + 20 = 97, the message alone 20 + 32 + 20 = 72. With
// no title, message or field the result is 0, without padding.
CGFloat UIAlertController::headerHeight(CGFloat width) const {
    const CGFloat textWidth = std::max(width - 2.0 * kMargin, 1.0);
    CGFloat height = 0.0;
    if (titleLabel_ && !titleLabel_->text().empty()) height = kTextPadding + textHeight(*titleLabel_, textWidth);
    if (messageLabel_ && !messageLabel_->text().empty()) {
        height += (height > 0.0 ? 4.0 : kTextPadding) + textHeight(*messageLabel_, textWidth);
    }
    if (!textFields_.empty()) {
        height += height > 0.0 ? 12.0 : kMargin;
        height += static_cast<CGFloat>(textFields_.size()) * (kTextFieldHeight + kFieldSpacing) - kFieldSpacing;
    }
    return height > 0.0 ? height + kTextPadding : 0.0;
}

CGFloat UIAlertController::buttonsHeight() const {
    if (showsInRow()) return kButtonHeight;
    return static_cast<CGFloat>(shownButtons().size()) * kButtonHeight;
}

CGSize UIAlertController::preferredContentSize() const {
    const CGSize given = UIViewController::preferredContentSize();
    // A size that was set wins only when both of its sides are positive; otherwise the size is
    // worked out from the content.
    if (given.width > 0.0 && given.height > 0.0) return given;
    const CGFloat width = style_ == UIAlertControllerStyle::Alert ? kAlertWidth : kSheetWidth;
    const bool loaded = titleLabel_ != nullptr;
    // Before the view loads the labels are not there to measure: measure the texts alone.
    CGFloat header = 0.0;
    if (loaded) {
        header = headerHeight(width);
    } else {
        UILabel title, message;
        title.setFont(UIFont::boldSystemFontOfSize(kTitleFontSize));
        title.setNumberOfLines(0);
        title.setText(UIViewController::title());
        message.setFont(UIFont::systemFontOfSize(kMessageFontSize));
        message.setNumberOfLines(0);
        message.setText(message_);
        const CGFloat textWidth = width - 2.0 * kMargin;
        if (!title.text().empty()) header = kTextPadding + textHeight(title, textWidth);
        if (!message.text().empty()) header += (header > 0.0 ? 4.0 : kTextPadding) + textHeight(message, textWidth);
        if (header > 0.0) header += kTextPadding;
    }
    CGFloat rows = 0.0;
    // A sheet of three actions, one of them cancel, counts two rows, matching what shownButtons
    // gives in a popover.
    for (const auto& action : actions_) {
        if (!(style_ == UIAlertControllerStyle::ActionSheet && action->style() == UIAlertActionStyle::Cancel)) {
            rows += 1.0;
        }
    }
    return {width, header + rows * kButtonHeight};
}

void UIAlertController::layoutAlert() {
    const std::shared_ptr<UIView>& view = viewIfLoaded();
    if (!view) return;
    const bool popover = isInPopover();
    const CGRect bounds = view->bounds();
    view->setBackgroundColor(popover ? std::nullopt : std::optional(kDimColor));
    // Hidden first, so that a button shownButtons leaves out does not linger from an earlier
    // layout; the loop at the end shows the rest.
    for (const ActionButton& entry : buttons_) entry.button->setHidden(true);
    const std::vector<const ActionButton*> shown = shownButtons();

    const CGFloat width = panelWidth();
    const CGFloat header = headerHeight(width);
    const CGFloat buttons = buttonsHeight();
    const CGRect area = popover ? bounds : UIEdgeInsetsInsetRect(bounds, view->safeAreaInsets());
    const CGFloat room = popover ? area.size.height : std::max(area.size.height - 2.0 * kMargin, 0.0);
    // Outside a popover the panel never outgrows the room: with a header of 97, buttons of 400 and
    // a room of 300 it is 300 high, and the button area gets 203 and scrolls.
    const CGFloat height = std::min(header + buttons, room);
    CGRect panel;
    if (popover) {
        panel = bounds;
    } else if (style_ == UIAlertControllerStyle::Alert) {
        panel = CGRectMake(CGRectGetMidX(area) - width / 2.0, CGRectGetMidY(area) - height / 2.0, width, height);
    } else {
        panel = CGRectMake(CGRectGetMidX(area) - width / 2.0, CGRectGetMaxY(area) - kSheetEdge - height, width, height);
    }
    panel_->setFrame(CGRectIntegral(panel));
    // In a popover the popover's own panel and colour show.
    panel_->layer().setCornerRadius(popover ? 0.0 : kCornerRadius);
    panel_->setBackgroundColor(popover ? std::nullopt : std::optional(kPanelColor));

    // The header: title, message and fields, top down.
    const CGFloat textWidth = std::max(width - 2.0 * kMargin, 1.0);
    CGFloat y = 0.0;
    // Places a label at y and moves y past it. The steps here and for the fields below repeat
    // those in headerHeight and have to change with them, or the header would run into the
    // buttons.
    const auto placeText = [&](UILabel& label) {
        if (label.text().empty()) {
            label.setHidden(true);
            return;
        }
        label.setHidden(false);
        y += y > 0.0 ? 4.0 : kTextPadding;
        const CGFloat textH = textHeight(label, textWidth);
        label.setFrame(CGRectMake(kMargin, y, textWidth, textH));
        y += textH;
    };
    placeText(*titleLabel_);
    placeText(*messageLabel_);
    if (!textFields_.empty()) y += y > 0.0 ? 12.0 : kMargin;
    for (std::size_t index = 0; index < textFields_.size(); ++index) {
        fieldWells_[index]->setFrame(CGRectMake(kMargin, y, textWidth, kTextFieldHeight));
        // The frame is in the well's coordinates, hence the 0.0 for y.
        textFields_[index]->setFrame(
            CGRectMake(kFieldInset, 0.0, std::max(textWidth - 2.0 * kFieldInset, 0.0), kTextFieldHeight));
        y += kTextFieldHeight + kFieldSpacing;
    }

    // The buttons, in a scrolling area below the header, each under a separating line.
    const CGFloat areaTop = std::min(header, panel.size.height);
    // A header taller than the panel leaves the area a height of 0, not a negative one.
    buttonArea_->setFrame(CGRectMake(0.0, areaTop, width, std::max(panel.size.height - areaTop, 0.0)));
    buttonArea_->setContentSize({width, buttons});
    buttonArea_->setScrollEnabled(buttons > buttonArea_->bounds().size.height);
    const bool row = showsInRow();
    for (std::size_t index = 0; index < shown.size(); ++index) {
        ChromeButton& button = *shown[index]->button;
        button.setHidden(false);
        const CGFloat i = static_cast<CGFloat>(index);
        button.setFrame(row ? CGRectMake(i * width / 2.0, 0.0, width / 2.0, kButtonHeight)
                            : CGRectMake(0.0, i * kButtonHeight, width, kButtonHeight));
        const CGRect b = button.bounds();
        shown[index]->checkmark->setFrame(
            CGRectMake(b.size.width - kMargin - kCheckmarkWidth, 0.0, kCheckmarkWidth, b.size.height));
        shown[index]->topLine->setFrame(CGRectMake(0.0, 0.0, b.size.width, 0.5));
        // Without a header nothing lies above the first button, or above either one of a row, so
        // there is nothing to separate.
        shown[index]->topLine->setHidden(header == 0.0 && (row || index == 0));
        shown[index]->sideLine->setFrame(CGRectMake(0.0, 0.0, 0.5, b.size.height));
        // Only the second button of a row has a neighbour at its left.
        shown[index]->sideLine->setHidden(!row || index == 0);
    }
}

}  // namespace Drevik::UIKit
