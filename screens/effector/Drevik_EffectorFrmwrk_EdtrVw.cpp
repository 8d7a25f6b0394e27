#include "screens/effector/Drevik_EffectorFrmwrk_EdtrVw.hpp"

#include "painter/UIColor_Drevik.hpp"
#include "platform/ui/UIClassRegistry.hpp"

namespace Drevik {

using namespace UIKit;

Drevik_EffectorFrmwrk_EdtrVw::Drevik_EffectorFrmwrk_EdtrVw()
    : UIView(CGRectMake(0, 0, kOriginalSize.width, kOriginalSize.height)) {
    setBackgroundColor(UIColor_Drevik::drevikYellowColor());
}

void Drevik_EffectorFrmwrk_EdtrVw::registerClass(UIClassRegistry& registry) {
    registry.add<Drevik_EffectorFrmwrk_EdtrVw>("Drevik_EffectorFrmwrk_EdtrVw", "UIView");
}

}  // namespace Drevik
