/*
 * Loads the parameter strip from its interface file, colours it, and keeps it fitted inside a
 * container that fixes its own aspect ratio. The strip's size at loading is stored as its design
 * size, and the container scales from that at each layout. The container's constraint starts out
 * absent, is made in the first constraint pass, and is replaced whenever the layout is switched.
 */
#include "screens/Drevik_SynthFrmwrk_CmnPrmVw.hpp"

#include <cstdio>

#include "controls/ContentLayout.hpp"
#include "controls/Drevik_Control_Container_View.hpp"
#include "painter/Drevik_Painter.hpp"
#include "platform/ui/UIClassRegistry.hpp"
#include "platform/ui/UINib.hpp"
#include "plugin/Shared_Information.hpp"

namespace Drevik {

using namespace UIKit;

void Drevik_SynthFrmwrk_CmnPrmVw::registerClass(UIClassRegistry& registry) {
    using Strip = Drevik_SynthFrmwrk_CmnPrmVw;
    registry.add<Strip>("Drevik_SynthFrmwrk_CmnPrmVw", "UIView")
        .outlet("backgroundImageVw", &Strip::backgroundImageVw_)
        .outlet("selectorOctave", &Strip::selectorOctave_)
        .outlet("lblctrlPBN", &Strip::lblctrlPBN_)
        .outlet("lblctrlPBP", &Strip::lblctrlPBP_);
}

std::shared_ptr<Drevik_SynthFrmwrk_CmnPrmVw> Drevik_SynthFrmwrk_CmnPrmVw::createInstanceFor(NSInteger /*idiom*/,
                                                                                            bool /*isPlugin*/) {
    NibError error;
    const std::vector<std::shared_ptr<NSObject>> objects =
        UINib::nibWithNibName(kInterfaceFile, Shared_Information::frameworkBundle())
            ->instantiateWithOwner(nullptr, &error);
    // A load error is only printed; what decides the result is whether the first top-level object
    // is a strip, and otherwise the caller gets null.
    if (!error.message.empty()) std::fprintf(stderr, "%s\n", error.description().c_str());
    auto strip = objects.empty() ? nullptr : std::dynamic_pointer_cast<Drevik_SynthFrmwrk_CmnPrmVw>(objects.front());
    // Taken now, while the bounds are still those of the interface file, before a container
    // resizes the strip.
    if (strip) strip->setOriginalSize(strip->bounds().size);
    return strip;
}

// UIKit has connected the outlets by this time; one that is not connected is skipped.
void Drevik_SynthFrmwrk_CmnPrmVw::awakeFromNib() {
    UIView::awakeFromNib();
    const Drevik_Painter& painter = Drevik_Painter::sharedInstance();
    if (UIImageView* background = backgroundImageVw_.get()) background->setImage(painter.commonParmBackgroundImage());
    const UIColor labels = painter.commonParmLabelColor();
    if (Drevik_Ctrl_LampSelectorCntnr* octave = selectorOctave_.get()) {
        octave->setLabelColor(labels);
        octave->setButtonTextColor(painter.commonParmButtonTextColor());
    }
    for (Drevik_Ctrl_Label* label : {lblctrlPBN_.get(), lblctrlPBP_.get()}) {
        if (label) label->setColor(labels);
    }
}

void Drevik_SynthFrmwrk_CmnPrmCntnrVw::registerClass(UIClassRegistry& registry) {
    registry.add<Drevik_SynthFrmwrk_CmnPrmCntnrVw>("Drevik_SynthFrmwrk_CmnPrmCntnrVw", "UIView");
}

Drevik_SynthFrmwrk_CmnPrmCntnrVw::Drevik_SynthFrmwrk_CmnPrmCntnrVw(const CGRect& frame) : UIView(frame) {
    initContainer();
}

Drevik_SynthFrmwrk_CmnPrmCntnrVw::Drevik_SynthFrmwrk_CmnPrmCntnrVw(NSCoder& coder) : UIView(coder) { initContainer(); }

// Returns to the tall layout without a constraint. A missing constraint is the sign for
// updateConstraints to build one, and the request below makes sure that pass comes.
void Drevik_SynthFrmwrk_CmnPrmCntnrVw::initContainer() {
    altLayout_ = false;
    if (constraintForAspect_) removeConstraint(constraintForAspect_.get());
    constraintForAspect_.reset();
    setNeedsUpdateConstraints();
}

void Drevik_SynthFrmwrk_CmnPrmCntnrVw::awakeFromNib() {
    initContainer();
    UIView::awakeFromNib();
}

void Drevik_SynthFrmwrk_CmnPrmCntnrVw::updateConstraints() {
    UIView::updateConstraints();
    // Only the first pass builds the constraint; later passes leave it alone, so they do not
    // replace it needlessly.
    if (!constraintForAspect_) updateLayout();
}

void Drevik_SynthFrmwrk_CmnPrmCntnrVw::setAltLayout(bool wide) {
    altLayout_ = wide;
    updateLayout();
}

void Drevik_SynthFrmwrk_CmnPrmCntnrVw::updateLayout() {
    // The old constraint must go first, or two different required ratios would conflict. At a
    // width of 200 the tall layout asks for a height of 275, the wide one for about 118.3.
    if (constraintForAspect_) removeConstraint(constraintForAspect_.get());
    constraintForAspect_ =
        NSLayoutConstraint::constraintWithItem(this, NSLayoutAttribute::Height, NSLayoutRelation::Equal, this,
                                               NSLayoutAttribute::Width, altLayout_ ? kWideAspect : kTallAspect, 0.0);
    addConstraint(constraintForAspect_);
}

void Drevik_SynthFrmwrk_CmnPrmCntnrVw::layoutSubviews() {
    UIView::layoutSubviews();
    Drevik_SynthFrmwrk_CmnPrmVw* strip = findDescendantWithClass<Drevik_SynthFrmwrk_CmnPrmVw>(*this);
    if (!strip) return;
    const CGSize design = strip->originalSize();
    // The stored design size is passed rather than the strip's present size, so the scale does not
    // compound from one layout to the next.
    layoutContentVw_In_ContainerVw(*this, *strip, ContentFitHeight, design.width, design.height, kMaximumScale, 0.0f);
    strip->setNeedsLayout();
}

}  // namespace Drevik
