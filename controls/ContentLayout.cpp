/*
 * Fits a view of a fixed design size into a container with one uniform scale. The scale is chosen
 * from the two side ratios, capped, and perhaps reduced once more to remove a small overflow. The
 * view is touched only after the final scale has passed its check, so each early return leaves it
 * unchanged.
 */
#include "controls/ContentLayout.hpp"

#include <algorithm>
#include <cmath>

#include "controls/ControlArithmetic.hpp"

namespace Drevik {

using namespace UIKit;

namespace {

bool isUsableSize(double length) { return std::isfinite(length) && length > 0; }

}  // namespace

CGSize layoutContentVw_In_ContainerVw(const UIView& container, UIView& content, int fitType, double designWidth,
                                      double designHeight, float maximumScale, float tolerance) {
    const CGSize area = container.bounds().size;
    const auto widthRatio = ControlArithmetic::quotientBySize(area.width, designWidth);
    const auto heightRatio = ControlArithmetic::quotientBySize(area.height, designHeight);
    if (!widthRatio || !heightRatio) return content.frame().size;
    double scale = 1;
    switch (fitType) {
        case ContentFitHeight:
            scale = *heightRatio;
            break;
        case ContentFitWidth:
            scale = *widthRatio;
            break;
        case ContentFitFill:
            // For a 200 x 100 design in a 400 x 300 area the ratios are 2 and 3, so filling takes
            // 3 and gives 600 x 300.
            scale = std::max(*widthRatio, *heightRatio);
            break;
        default:
            break;
    }
    // A cap that is not a number caps nothing.
    if (maximumScale < scale) scale = maximumScale;
    double width = designWidth * scale, height = designHeight * scale;

    if (tolerance > 0 && width > 0 && height > 0) {
        const double overflowX = width > area.width ? width - area.width : 0;
        const double overflowY = height > area.height ? height - area.height : 0;
        if (overflowX > 0 || overflowY > 0) {
            if (overflowX > overflowY && overflowX < tolerance) {
                // In the example above the width overflows by 200; with a tolerance of 250 the
                // scale becomes 3 * 400 / 600 = 2 and the size 400 x 200. The shrunk scale must
                // stay the first argument, because std::min returns that one when the cap is NaN.
                scale = std::min(scale * area.width / width, static_cast<double>(maximumScale));
            } else if (overflowY >= overflowX && overflowY < tolerance) {
                scale = std::min(scale * area.height / height, static_cast<double>(maximumScale));
            }
            width = designWidth * scale;
            height = designHeight * scale;
        }
    }
    // A negative cap is also stopped here, since it makes the scale negative.
    if (!isUsableSize(scale)) return content.frame().size;

    // The transform goes first so that the frame is read through it and the bounds keep the design
    // size: 400 wide at scale 2 is 200.
    content.setTransform(CGAffineTransformMakeScale(scale, scale));
    content.setFrame(
        CGRectMake(std::max((area.width - width) / 2, 0.0), std::max((area.height - height) / 2, 0.0), width, height));
    return {width, height};
}

}  // namespace Drevik
