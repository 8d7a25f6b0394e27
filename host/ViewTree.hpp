#ifndef DREVIK_HOST_VIEWTREE_HPP
#define DREVIK_HOST_VIEWTREE_HPP

#include <string>

#include "host/GestureScript.hpp"
#include "platform/foundation/FoundationTypes.hpp"

namespace Drevik::UIKit {
class UIView;
class UIWindow;
}  // namespace Drevik::UIKit

namespace Drevik::Host {

// The view and everything below it as drevik ui --views lists it: each view's own description
// (UIView::describe) with its subviews, back to front, as "children". A window's presented
// controllers, popovers and alerts are among its subviews.
Foundation::PropertyList describeViewTree(const UIKit::UIView& view);
// The window laid out and listed so, as the text of a views file.
std::string viewsFileText(UIKit::UIWindow& window);

// The first view, in the listing's order, that is shown (neither it nor a view above it hidden
// or almost transparent, its frame not empty and within the window) and matches every term of
// the query: its registered class or one of that class's bases (class=), its tag, its title or
// text, its picture's name (image=) or one of its actions' selectors. None when no view does.
UIKit::UIView* findShownView(UIKit::UIWindow& window, const ViewQuery& query);
// The same, looked for in the window's subviews from the front one back, so what is presented on
// top wins over the screen beneath it.
UIKit::UIView* findFrontmostShownView(UIKit::UIWindow& window, const ViewQuery& query);

}  // namespace Drevik::Host

#endif
