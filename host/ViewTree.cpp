/*
 * Lists a window's views as a property list and finds single views in it by query. Both walks go
 * depth first, a view before its subviews, so a search meets views in the order of the listing.
 * The search tests title, text, image and action against the same describe() output that the
 * listing prints, so what a listing shows under those keys can be used in a query.
 */
#include "host/ViewTree.hpp"

#include <algorithm>

#include "platform/ui/UIClassRegistry.hpp"
#include "platform/ui/UIWindow.hpp"

namespace Drevik::Host {
namespace {

// Below this a view takes no touches and shows next to nothing.
constexpr UIKit::CGFloat LEAST_SHOWN_ALPHA = 0.01;

// A missing key or a value that is not a string counts as no match, so the get() is reached only
// for strings.
bool textIs(const Foundation::PropertyList& entry, const char* key, const std::string& value) {
    const auto found = entry.find(key);
    return found != entry.end() && found->is_string() && found->get<std::string>() == value;
}

bool matches(const UIKit::UIView& view, const Foundation::PropertyList& entry, const ViewQuery::Term& term) {
    switch (term.key) {
        case ViewQuery::Key::CLASS: {
            const UIKit::UIClassRegistry& registry = UIKit::UIClassRegistry::shared();
            const UIKit::UIClassRegistry::Class* type = registry.classOf(view);
            // A view whose class is not registered matches no class term.
            return type != nullptr && registry.inheritsFrom(*type, term.value);
        }
        case ViewQuery::Key::TAG:
            return view.tag() == term.tag;
        case ViewQuery::Key::TITLE:
            return textIs(entry, "title", term.value) || textIs(entry, "text", term.value);
        case ViewQuery::Key::IMAGE:
            return textIs(entry, "imageName", term.value);
        case ViewQuery::Key::ACTION: {
            const auto actions = entry.find("actions");
            if (actions == entry.end() || !actions->is_array()) return false;
            return std::any_of(actions->begin(), actions->end(), [&](const Foundation::PropertyList& pair) {
                // Only the second element of each two-element pair is compared; entries of another
                // shape are passed over.
                return pair.is_array() && pair.size() == 2 && pair[1] == term.value;
            });
        }
    }
    return false;
}

UIKit::UIView* findShown(UIKit::UIView& view, const UIKit::CGRect& windowBounds, const ViewQuery& query) {
    // Hiding and transparency apply to everything below a view, so the whole branch is dropped
    // here.
    if (view.isHidden() || view.alpha() < LEAST_SHOWN_ALPHA) return nullptr;
    const UIKit::CGRect frame = view.convertRectToView(view.bounds(), nullptr);
    // An empty or outlying frame rules out only this view. Its subviews are still searched, since
    // they may reach beyond their parent's bounds into the window.
    if (!UIKit::CGRectIsEmpty(frame) && UIKit::CGRectIntersectsRect(frame, windowBounds)) {
        Foundation::PropertyList entry;
        view.describe(entry);
        // A query without terms matches the first shown view, as all_of is true for an empty
        // range.
        if (std::all_of(query.terms.begin(), query.terms.end(),
                        [&](const ViewQuery::Term& term) { return matches(view, entry, term); })) {
            return &view;
        }
    }
    const auto subviews = view.subviews();
    for (const auto& subview : subviews) {
        if (UIKit::UIView* found = findShown(*subview, windowBounds, query)) return found;
    }
    return nullptr;
}

}  // namespace

Foundation::PropertyList describeViewTree(const UIKit::UIView& view) {
    Foundation::PropertyList entry = Foundation::PropertyList::object();
    view.describe(entry);
    Foundation::PropertyList children = Foundation::PropertyList::array();
    for (const auto& subview : view.subviews()) children.push_back(describeViewTree(*subview));
    entry["children"] = std::move(children);
    return entry;
}

std::string viewsFileText(UIKit::UIWindow& window) {
    // Layout comes first so that the listing describes the views where they end up, not where they
    // were before pending changes.
    window.layoutWindowIfNeeded();
    return describeViewTree(window).dump(2) + "\n";
}

UIKit::UIView* findShownView(UIKit::UIWindow& window, const ViewQuery& query) {
    return findShown(window, window.bounds(), query);
}

UIKit::UIView* findFrontmostShownView(UIKit::UIWindow& window, const ViewQuery& query) {
    // The search below starts at the subviews, so the window's own visibility has to be checked
    // here. Unlike in findShownView, the window itself is never a result.
    if (window.isHidden() || window.alpha() < LEAST_SHOWN_ALPHA) return nullptr;
    const auto subviews = window.subviews();
    // Only the top level is walked in reverse; inside each layer findShown keeps the listing's
    // order. With a screen and then an alert as subviews, the alert's whole branch is searched
    // before the screen's.
    for (auto layer = subviews.rbegin(); layer != subviews.rend(); ++layer) {
        if (UIKit::UIView* found = findShown(**layer, window.bounds(), query)) return found;
    }
    return nullptr;
}

}  // namespace Drevik::Host
