/*
 * Loads interface text through the nib loader by way of a temporary file, and checks that faulty
 * text is refused with the right error. The failure check is built on the loader and takes an
 * empty list of objects as the sign of failure.
 */
#include "tests/ui_support/InterfaceText.hpp"

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>

namespace Drevik::Test {

std::vector<std::shared_ptr<UIKit::NSObject>> loadInterfaceText(const std::string& text, UIKit::NSObject* owner,
                                                                UIKit::NibError& error) {
    // The process id keeps test programs running side by side apart, and the counter keeps calls
    // within one process apart.
    static std::atomic<int> serial{0};
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() /
        ("drevik-interface-" + std::to_string(getpid()) + "-" + std::to_string(serial++) + ".xml");
    // The unnamed stream closes at the end of this statement, so the text is fully written before
    // the nib reads it.
    std::ofstream(path) << text;
    auto objects = UIKit::UINib::nibWithContentsOfFile(path.string(), nullptr)->instantiateWithOwner(owner, &error);
    std::filesystem::remove(path);
    return objects;
}

::testing::AssertionResult interfaceTextFails(const std::string& text, int line, const std::string& fragment) {
    UIKit::NibError error;
    if (!loadInterfaceText(text, nullptr, error).empty()) return ::testing::AssertionFailure() << "it loads";
    // The line has to match exactly, but the message need only contain the fragment; an empty
    // fragment accepts any message.
    if (error.line != line || error.message.find(fragment) == std::string::npos) {
        return ::testing::AssertionFailure() << "it fails with " << error.description();
    }
    return ::testing::AssertionSuccess();
}

}  // namespace Drevik::Test
