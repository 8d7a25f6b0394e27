/*
 * Takes its bounds size a single time, after the base class has finished awakening; later resizing
 * leaves the stored size as it was.
 */
#include "controls/Drevik_ScalableContentView.hpp"

#include "platform/ui/UIClassRegistry.hpp"

namespace Drevik {

using namespace UIKit;

void Drevik_ScalableContentView::registerClass(UIClassRegistry& registry) {
    registry.add<Drevik_ScalableContentView>("Drevik_ScalableContentView", "UIView");
}

void Drevik_ScalableContentView::awakeFromNib() {
    UIView::awakeFromNib();
    originalSize_ = bounds().size;
}

}  // namespace Drevik
