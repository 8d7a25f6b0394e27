#ifndef DREVIK_PLATFORM_UI_UIALERTCONTROLLER_HPP
#define DREVIK_PLATFORM_UI_UIALERTCONTROLLER_HPP

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/ui/NSStringDrawing.hpp"
#include "platform/ui/UIViewController.hpp"

namespace Drevik::UIKit {

class ChromeButton;
class UIAlertController;
class UIButton;
class UILabel;
class UIScrollView;
class UITextField;

enum class UIAlertControllerStyle : NSInteger { ActionSheet = 0, Alert = 1 };
enum class UIAlertActionStyle : NSInteger { Default = 0, Cancel = 1, Destructive = 2 };

// One button of an alert: a title, a style and a handler that runs once the alert is dismissed.
// Main thread only.
class UIAlertAction : public NSObject {
public:
    using Handler = std::function<void(UIAlertAction& action)>;
    // What key-value setting takes: a Boolean, a number or a text alignment.
    using KeyValue = std::variant<bool, NSInteger, NSTextAlignment>;

    UIAlertAction(std::string title, UIAlertActionStyle style, Handler handler);
    static std::shared_ptr<UIAlertAction> actionWithTitle(const std::string& title, UIAlertActionStyle style,
                                                          Handler handler);

    const std::string& title() const { return title_; }
    UIAlertActionStyle style() const { return style_; }
    // A disabled action's button is greyed and does nothing.
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled);
    const Handler& handler() const { return handler_; }

    // The settings the platform keeps behind keys: "checked" (a Boolean or a number, non-zero
    // meaning yes: a checkmark by the title) and "titleTextAlignment" (a text alignment or its
    // number). False, changing nothing, for another key or a value it cannot be.
    bool setValueForKey(const KeyValue& value, std::string_view key);
    bool isChecked() const { return checked_; }
    NSTextAlignment titleTextAlignment() const { return titleTextAlignment_; }

private:
    friend class UIAlertController;
    void changed();

    std::string title_;
    UIAlertActionStyle style_;
    Handler handler_;
    bool enabled_ = true;
    bool checked_ = false;
    NSTextAlignment titleTextAlignment_ = NSTextAlignment::Center;
    Weak<UIAlertController> alert_;
};

// A message with buttons, in plain chrome of our own: the title in bold and the message over
// its actions (and, in the alert style, its text fields), on a light rounded panel.
//
// Alert style: the panel is centred over the dimmed window; two actions sit side by side (in
// the order added), more are stacked with the cancel action last. Action sheet style: stacked
// actions; presented as a popover (the style the caller sets) they fill the popover and the cancel
// action is left out, a touch outside standing for it; otherwise (and when the popover adapts to a
// compact window) the panel sits at the bottom of the dimmed window and a touch on the dimmed
// part stands for the cancel action. Actions that do not fit scroll.
//
// Pressing an enabled action's button dismisses the alert and then runs the action's handler.
// The first text field becomes the first responder when the alert appears. Presented as custom
// (over the presenter) unless told otherwise. Main thread only.
class UIAlertController : public UIViewController {
public:
    static constexpr CGFloat kAlertWidth = 270.0;
    static constexpr CGFloat kSheetWidth = 304.0;
    static constexpr CGFloat kButtonHeight = 44.0;
    static constexpr CGFloat kTextFieldHeight = 28.0;
    static constexpr CGFloat kMargin = 16.0;
    static constexpr CGFloat kCornerRadius = 13.0;

    // An empty title or message is none.
    UIAlertController(const std::string& title, const std::string& message, UIAlertControllerStyle style);
    static std::shared_ptr<UIAlertController> alertControllerWithTitle(const std::string& title,
                                                                       const std::string& message,
                                                                       UIAlertControllerStyle style);
    ~UIAlertController() override;

    UIAlertControllerStyle preferredStyle() const { return style_; }
    const std::string& message() const { return message_; }
    void setMessage(const std::string& message);

    // A second cancel action is refused, as is an action of another alert.
    void addAction(const std::shared_ptr<UIAlertAction>& action);
    const std::vector<std::shared_ptr<UIAlertAction>>& actions() const { return actions_; }
    // Shown in bold; none, or an action that is not one of this alert's, clears it.
    UIAlertAction* preferredAction() const { return preferredAction_.get(); }
    void setPreferredAction(const std::shared_ptr<UIAlertAction>& action);

    // Alert style only: a text field below the message, handed to the configuration (which may be
    // empty) before it shows.
    void addTextFieldWithConfigurationHandler(const std::function<void(UITextField&)>& configuration);
    const std::vector<std::shared_ptr<UITextField>>& textFields() const { return textFields_; }

    // The button of an action, or none (no view yet, or a cancel action left out of a popover).
    UIButton* buttonForAction(const UIAlertAction& action) const;
    // Presses the action's button: when it is enabled, dismisses the alert and then runs the
    // handler. What the button does.
    void pressAction(const std::shared_ptr<UIAlertAction>& action);

    void loadView() override;
    void viewDidAppear(bool animated) override;
    CGSize preferredContentSize() const override;
    // Lays the panel out in the view.
    void layoutAlert();
    // A touch on the dimmed window around the panel.
    void backgroundTouched();

protected:
    void wasDismissedByTouchOutside() override;

private:
    friend class UIAlertAction;

    struct ActionButton {
        std::shared_ptr<UIAlertAction> action;
        std::shared_ptr<ChromeButton> button;
        std::shared_ptr<UIView> checkmark;
        std::shared_ptr<UIView> topLine;   // the line above the button
        std::shared_ptr<UIView> sideLine;  // the line between two buttons side by side
    };

    bool isInPopover() const;
    bool showsInRow() const;
    // The actions with a button, in the order shown.
    std::vector<const ActionButton*> shownButtons() const;
    CGFloat panelWidth() const;
    // How tall the header (title, message, fields) is within the width.
    CGFloat headerHeight(CGFloat width) const;
    CGFloat buttonsHeight() const;
    void refreshButton(const ActionButton& entry) const;
    void runCancelAction();

    UIAlertControllerStyle style_;
    std::string message_;
    std::vector<std::shared_ptr<UIAlertAction>> actions_;
    std::shared_ptr<UIAlertAction> preferredAction_;
    std::vector<std::shared_ptr<UITextField>> textFields_;
    std::vector<std::shared_ptr<UIView>> fieldWells_;
    std::vector<ActionButton> buttons_;
    std::shared_ptr<UIView> panel_;
    std::shared_ptr<UILabel> titleLabel_;
    std::shared_ptr<UILabel> messageLabel_;
    std::shared_ptr<UIScrollView> buttonArea_;
};

}  // namespace Drevik::UIKit

#endif
