#ifndef DREVIK_PLATFORM_UI_CHROMEBUTTON_HPP
#define DREVIK_PLATFORM_UI_CHROMEBUTTON_HPP

#include <functional>

#include "platform/ui/UIButton.hpp"

namespace Drevik::UIKit {

// A button of the toolkit's own chrome (navigation bars, alerts): a system button whose touch up
// inside calls its handler, without a target or a registered action. Main thread only.
class ChromeButton : public UIButton {
public:
    explicit ChromeButton(std::function<void()> handler);

    void setHandler(std::function<void()> handler) { handler_ = std::move(handler); }
    void sendAction(const std::string& action, NSObject* target, UIEvent* event) override;

private:
    std::function<void()> handler_;
};

}  // namespace Drevik::UIKit

#endif
