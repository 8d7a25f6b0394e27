/*
 * Checks that a bundle finds files by name, type and folder, and that no spelling of these leads
 * out of its root. Real files in a temporary home serve both as expected results and as bait
 * outside the bundle.
 */
#include <gtest/gtest.h>

#include "platform/foundation/NSBundle.hpp"
#include "tests/support/TemporaryHome.hpp"

namespace Drevik::Foundation {
namespace {

TEST(BundleTest, FindsResourcesByNameTypeAndFolderInsideItsFolderOnly) {
    const Drevik::Test::TemporaryHome home;
    const auto root = home.path() / "bundle";
    const auto picture = home.write("bundle/Images/knob@2x.png", "png");
    const auto file = home.write("bundle/Interface/Main.xml", "<xml/>");
    const auto plain = home.write("bundle/README", "text");
    home.write("outside.png", "png");

    const auto bundle = NSBundle::bundleWithPath(root.string());
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(bundle->bundlePath(), root.string());
    EXPECT_EQ(bundle->resourcePath(), root.string());
    EXPECT_EQ(bundle->pathForResource("knob@2x", "png", "Images"), picture.string());
    EXPECT_EQ(bundle->pathForResource("Main", "xml", "Interface"), file.string());
    EXPECT_EQ(bundle->pathForResource("README", ""), plain.string());

    // A case holds the three arguments of a lookup that must find nothing.
    struct Case {
        const char* name;
        const char* type;
        const char* directory;
    };
    // The first four show that the scale suffix is part of the name, that subfolders are not
    // searched unasked, that a folder is not a resource, and that an empty name matches nothing.
    for (const Case& missing :
         {Case{"knob", "png", "Images"}, Case{"Main", "xml", ""}, Case{"Images", "", ""}, Case{"", "png", "Images"},
          // Nothing outside the folder, however the name is spelled.
          Case{"../outside", "png", ""}, Case{"outside", "png", ".."}, Case{"outside", "png", "Images/../.."},
          Case{"..", "", "Images"}, Case{"knob@2x", "png", root.c_str()}, Case{"knob@2x.png/..", "", "Images"},
          Case{"knob@2x", "png/x", "Images"}}) {
        EXPECT_EQ(bundle->pathForResource(missing.name, missing.type, missing.directory), std::nullopt)
            << missing.name << " " << missing.type << " " << missing.directory;
    }

    // A bundle needs an existing folder; a missing path and a plain file both give null.
    EXPECT_EQ(NSBundle::bundleWithPath((home.path() / "none").string()), nullptr);
    EXPECT_EQ(NSBundle::bundleWithPath(picture.string()), nullptr);
    EXPECT_EQ(NSBundle::mainBundle().pathForResource("README", ""), std::nullopt);
}

}  // namespace
}  // namespace Drevik::Foundation
