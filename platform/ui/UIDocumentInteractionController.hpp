#ifndef DREVIK_PLATFORM_UI_UIDOCUMENTINTERACTIONCONTROLLER_HPP
#define DREVIK_PLATFORM_UI_UIDOCUMENTINTERACTIONCONTROLLER_HPP

#include <filesystem>
#include <memory>

#include "platform/ui/UIView.hpp"

namespace Drevik::UIKit {

class UIDocumentInteractionController;
class UIViewController;

// What a document interaction controller may ask about showing a preview of its file. There is
// no preview here, so nothing asks yet; the answers default to none.
class UIDocumentInteractionControllerDelegate {
public:
    virtual ~UIDocumentInteractionControllerDelegate() = default;
    virtual UIViewController* documentInteractionControllerViewControllerForPreview(
        UIDocumentInteractionController& controller);
    virtual UIView* documentInteractionControllerViewForPreview(UIDocumentInteractionController& controller);
    virtual CGRect documentInteractionControllerRectForPreview(UIDocumentInteractionController& controller);
};

// Offers one file to whatever the user shares files with: the process's share service
// (ShareService). Main thread only.
class UIDocumentInteractionController : public NSObject {
public:
    // The file (what the platform's file URL points at).
    explicit UIDocumentInteractionController(std::filesystem::path fileURL);
    static std::shared_ptr<UIDocumentInteractionController> interactionControllerWithURL(
        const std::filesystem::path& fileURL);

    const std::filesystem::path& URL() const { return url_; }
    void setURL(const std::filesystem::path& fileURL) { url_ = fileURL; }
    UIDocumentInteractionControllerDelegate* delegate() const { return delegate_.get(); }
    void setDelegate(UIDocumentInteractionControllerDelegate* delegate) { delegate_ = delegate; }

    // Hands the file to the share service; whether a menu (anything) was shown. The rectangle and
    // the view say where the menu would come from.
    bool presentOptionsMenuFromRect(const CGRect& rect, UIView* view, bool animated);

private:
    std::filesystem::path url_;
    Weak<UIDocumentInteractionControllerDelegate> delegate_;
};

}  // namespace Drevik::UIKit

#endif
