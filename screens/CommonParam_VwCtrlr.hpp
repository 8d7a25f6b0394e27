#ifndef DREVIK_SCREENS_COMMONPARAM_VWCTRLR_HPP
#define DREVIK_SCREENS_COMMONPARAM_VWCTRLR_HPP

#include <memory>

#include "controls/Drevik_ScalableContainerView.hpp"
#include "screens/Drevik_SynthFrmwrk_CmnPrmVw.hpp"
#include "screens/Drevik_ViewController.hpp"

namespace Drevik {

// The common-parameter strip as a panel of its own, shown modally or as a popover by the main
// screen: a parameter-bound screen with its own token, so the panel and the main screen's strip
// follow each other's changes through the core. Its interface file holds a scalable container
// whose content (the outlet cmnPrmCntnrVw) takes the strip; the container fits the strip to its
// width at most at the opener's scale (1 without an opener), and a touch on the container
// outside the strip dismisses the panel. Main thread only.
class CommonParam_VwCtrlr : public Drevik_ViewController, public Drevik_ScalableContainer_Delegate {
public:
    static constexpr const char* kInterfaceFile = "SynthFrmwrk_CommonParam_VwCtrlr";

    // initWithCore:: the panel with its view loaded and its strip bound.
    static std::shared_ptr<CommonParam_VwCtrlr> create(const std::shared_ptr<Drevik_Core>& core);
    explicit CommonParam_VwCtrlr(const std::shared_ptr<Drevik_Core>& core);

    static void registerClass(UIKit::UIClassRegistry& registry);

    ParameterObserver::Token parameterObserverToken() const override {
        return ParameterObserver::TOKEN_COMMON_PARAM_PANEL;
    }

    Drevik_ScalableContainer_Delegate* containerDelegate() const { return containerDelegate_.get(); }
    void setContainerDelegate(Drevik_ScalableContainer_Delegate* delegate) { containerDelegate_ = delegate; }
    UIKit::UIView* cmnPrmCntnrVw() const { return cmnPrmCntnrVw_.get(); }
    Drevik_SynthFrmwrk_CmnPrmVw* commonParamVw() const { return commonParamVw_.get(); }

    // The opener's scale, 1 without one.
    float scaleOfContent() override;
    // Dismisses the panel.
    void touchOutsideOfContent() override;

    void viewDidLoad() override;

private:
    UIKit::Weak<Drevik_ScalableContainer_Delegate> containerDelegate_;
    UIKit::Weak<UIKit::UIView> cmnPrmCntnrVw_;
    std::shared_ptr<Drevik_SynthFrmwrk_CmnPrmVw> commonParamVw_;
};

}  // namespace Drevik

#endif
