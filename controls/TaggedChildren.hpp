#ifndef DREVIK_CONTROLS_TAGGEDCHILDREN_HPP
#define DREVIK_CONTROLS_TAGGEDCHILDREN_HPP

#include <algorithm>
#include <vector>

#include "platform/ui/UIView.hpp"

namespace Drevik {

// The children of a selector whose tags are its choices: the direct subviews that are a T, by
// ascending tag, equal tags in subview order.
template <class T>
std::vector<T*> childrenSortedByTag(const UIKit::UIView& view) {
    std::vector<T*> children;
    for (const auto& subview : view.subviews()) {
        if (T* child = dynamic_cast<T*>(subview.get())) children.push_back(child);
    }
    std::stable_sort(children.begin(), children.end(), [](const T* a, const T* b) { return a->tag() < b->tag(); });
    return children;
}

// Of children sorted by tag, the last whose tag is not above the tag (the nearest lower one), or
// none when every tag is above it.
template <class T>
T* lastChildWithTagNotAbove(const std::vector<T*>& sorted, long long tag) {
    T* found = nullptr;
    for (T* child : sorted) {
        if (child->tag() > tag) break;
        found = child;
    }
    return found;
}

}  // namespace Drevik

#endif
