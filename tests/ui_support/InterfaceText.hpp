#ifndef DREVIK_TESTS_UI_SUPPORT_INTERFACETEXT_HPP
#define DREVIK_TESTS_UI_SUPPORT_INTERFACETEXT_HPP

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/UINib.hpp"

namespace Drevik::Test {

// Loads the text as an interface file (pictures from no bundle) with the owner, as
// UINib::instantiateWithOwner does: the top-level objects, and what went wrong in `error`.
std::vector<std::shared_ptr<UIKit::NSObject>> loadInterfaceText(const std::string& text, UIKit::NSObject* owner,
                                                                UIKit::NibError& error);
// For EXPECT_TRUE: the text loads nothing, with an error on the line whose message holds the
// fragment.
::testing::AssertionResult interfaceTextFails(const std::string& text, int line, const std::string& fragment);

}  // namespace Drevik::Test

#endif
