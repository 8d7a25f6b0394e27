/*
 * Builds the editor view, which created in code starts at kOriginalSize on a yellow ground.
 */
#include "screens/Drevik_SynthFrmwrk_EdtrVw.hpp"

#include "painter/UIColor_Drevik.hpp"
#include "platform/ui/UIClassRegistry.hpp"

namespace Drevik {

using namespace UIKit;

Drevik_SynthFrmwrk_EdtrVw::Drevik_SynthFrmwrk_EdtrVw()
    : UIView(CGRectMake(0, 0, kOriginalSize.width, kOriginalSize.height)) {
    setBackgroundColor(UIColor_Drevik::drevikYellowColor());
}

// From an interface file, size and ground colour are left to what UIView decodes.
Drevik_SynthFrmwrk_EdtrVw::Drevik_SynthFrmwrk_EdtrVw(NSCoder& coder) : UIView(coder) {}

void Drevik_SynthFrmwrk_EdtrVw::registerClass(UIClassRegistry& registry) {
    registry.add<Drevik_SynthFrmwrk_EdtrVw>("Drevik_SynthFrmwrk_EdtrVw", "UIView");
}

}  // namespace Drevik
