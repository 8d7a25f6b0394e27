#ifndef DREVIK_SCREENS_EFFECTOR_DREVIK_EFFECTORFRMWRK_EDTRVW_HPP
#define DREVIK_SCREENS_EFFECTOR_DREVIK_EFFECTORFRMWRK_EDTRVW_HPP

#include "platform/ui/UIView.hpp"

namespace Drevik {

// The editor surface of an effect's main screen: a view designed at one fixed size
// (originalSize), which the editor frame scales to its scroll view, and which remembers the layout
// it was built for. This default is an empty yellow 1024 x 334 surface; an effect's main screen
// supplies its own. Main thread only.
class Drevik_EffectorFrmwrk_EdtrVw : public UIKit::UIView {
public:
    static constexpr UIKit::CGSize kOriginalSize{1024.0, 334.0};

    // At (0, 0) of the design size, on the palette's yellow.
    Drevik_EffectorFrmwrk_EdtrVw();

    static void registerClass(UIKit::UIClassRegistry& registry);

    virtual UIKit::CGSize originalSize() const { return kOriginalSize; }

    // The device idiom (0 phone, 1 pad) and the plug-in layout the editor was built for.
    UIKit::NSInteger uiIdiom() const { return uiIdiom_; }
    void setUiIdiom(UIKit::NSInteger idiom) { uiIdiom_ = idiom; }
    bool isPlugin() const { return isPlugin_; }
    void setIsPlugin(bool isPlugin) { isPlugin_ = isPlugin; }

private:
    UIKit::NSInteger uiIdiom_ = 0;
    bool isPlugin_ = false;
};

}  // namespace Drevik

#endif
