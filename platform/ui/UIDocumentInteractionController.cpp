/*
 * Passes a file path to the shared ShareService when an options menu is asked for, and gives
 * preview delegates empty default answers. presentOptionsMenuFromRect goes straight to shareFile
 * without consulting the delegate.
 */
#include "platform/ui/UIDocumentInteractionController.hpp"

#include "platform/ui/ShareService.hpp"

namespace Drevik::UIKit {

UIViewController* UIDocumentInteractionControllerDelegate::documentInteractionControllerViewControllerForPreview(
    UIDocumentInteractionController& /*controller*/) {
    return nullptr;
}

UIView* UIDocumentInteractionControllerDelegate::documentInteractionControllerViewForPreview(
    UIDocumentInteractionController& /*controller*/) {
    return nullptr;
}

CGRect UIDocumentInteractionControllerDelegate::documentInteractionControllerRectForPreview(
    UIDocumentInteractionController& /*controller*/) {
    return CGRectMake(0, 0, 0, 0);
}

UIDocumentInteractionController::UIDocumentInteractionController(std::filesystem::path fileURL)
    : url_(std::move(fileURL)) {}

std::shared_ptr<UIDocumentInteractionController> UIDocumentInteractionController::interactionControllerWithURL(
    const std::filesystem::path& fileURL) {
    return std::make_shared<UIDocumentInteractionController>(fileURL);
}

bool UIDocumentInteractionController::presentOptionsMenuFromRect(const CGRect& /*rect*/, UIView* /*view*/,
                                                                 bool /*animated*/) {
    // With no path set the service is not called and the caller learns that nothing was shown.
    // Otherwise the service's own answer is returned.
    if (url_.empty()) return false;
    return ShareService::shared().shareFile(url_);
}

}  // namespace Drevik::UIKit
