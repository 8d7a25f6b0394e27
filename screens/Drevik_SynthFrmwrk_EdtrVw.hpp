#ifndef DREVIK_SCREENS_DREVIK_SYNTHFRMWRK_EDTRVW_HPP
#define DREVIK_SCREENS_DREVIK_SYNTHFRMWRK_EDTRVW_HPP

#include "platform/ui/UIView.hpp"

namespace Drevik {

// The base of the editor views the main screen puts in its editor frame's scroll view: a view
// designed at one fixed size (originalSize), which the frame scales to its scroll view, and which
// remembers the layout it was built for. This base is a plain yellow 1024 x 334 area; the
// product's editor surface derives from it. Main thread only.
class Drevik_SynthFrmwrk_EdtrVw : public UIKit::UIView {
public:
    static constexpr UIKit::CGSize kOriginalSize{1024.0, 334.0};

    // init: at (0, 0) of the design size, on the palette's yellow.
    Drevik_SynthFrmwrk_EdtrVw();
    explicit Drevik_SynthFrmwrk_EdtrVw(UIKit::NSCoder& coder);

    static void registerClass(UIKit::UIClassRegistry& registry);

    // The unscaled design size; subclasses answer their own.
    virtual UIKit::CGSize originalSize() const { return kOriginalSize; }

    // The device idiom (0 phone, 1 pad) and the plug-in layout the editor was built for.
    UIKit::NSInteger uiIdiom() const { return uiIdiom_; }
    void setUiIdiom(UIKit::NSInteger idiom) { uiIdiom_ = idiom; }
    bool isPlugin() const { return isPlugin_; }
    void setIsPlugin(bool isPlugin) { isPlugin_ = isPlugin; }

private:
    bool isPlugin_ = false;
    UIKit::NSInteger uiIdiom_ = 0;
};

}  // namespace Drevik

#endif
