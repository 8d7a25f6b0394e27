#ifndef DREVIK_TESTS_CONTROLS_KITFIXTURES_HPP
#define DREVIK_TESTS_CONTROLS_KITFIXTURES_HPP

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controls/Drevik_Button.hpp"
#include "controls/Drevik_CmndButton.hpp"
#include "platform/ui/UIClassRegistry.hpp"
#include "platform/ui/UINib.hpp"
#include "tests/support/TemporaryHome.hpp"

namespace Drevik::Test {

inline void registerKitClasses() {
    UIKit::UIClassRegistry& registry = UIKit::UIClassRegistry::shared();
    Drevik_CmndButton::registerClass(registry);
    Drevik_Button::registerClass(registry);
    Drevik_SideEdgeButton::registerClass(registry);
}

// The top-level objects of an interface file of the given text (failing the test on an error).
inline std::vector<std::shared_ptr<Foundation::NSObject>> loadInterface(const std::string& text,
                                                                        Foundation::NSObject* owner = nullptr) {
    registerKitClasses();
    TemporaryHome home;
    const auto file = home.write("Interface/Case.xml", text);
    UIKit::NibError error;
    auto objects = UIKit::UINib::nibWithContentsOfFile(file.string(), nullptr)->instantiateWithOwner(owner, &error);
    EXPECT_EQ(error.message, "") << error.description();
    return objects;
}

// The first top-level object of the file as T.
template <class T>
std::shared_ptr<T> loadFirst(const std::string& text) {
    const auto objects = loadInterface(text);
    return objects.empty() ? nullptr : std::dynamic_pointer_cast<T>(objects.front());
}

}  // namespace Drevik::Test

#endif
