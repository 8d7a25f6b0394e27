/*
 * Adds six keyboard view classes to the shared registry through their own registerClass. Base
 * classes go first: Drevik_KeyView before Drevik_MusicalKeyView, and Drevik_KeyContainerView
 * before Drevik_KeyboardView, which name them as their parents.
 */
#include "controls/keyboard/KeyboardClasses.hpp"

#include "controls/keyboard/Drevik_KeyboardScrollView.hpp"
#include "controls/keyboard/Drevik_KeyboardView.hpp"
#include "controls/keyboard/DrevikOctKeyView.hpp"
#include "platform/ui/UIClassRegistry.hpp"

namespace Drevik {

void registerKeyboardClasses() {
    UIKit::UIClassRegistry& registry = UIKit::UIClassRegistry::shared();
    Drevik_KeyView::registerClass(registry);
    Drevik_KeyContainerView::registerClass(registry);
    Drevik_MusicalKeyView::registerClass(registry);
    DrevikOctKeyView::registerClass(registry);
    Drevik_KeyboardView::registerClass(registry);
    Drevik_KeyboardScrollView::registerClass(registry);
}

}  // namespace Drevik
