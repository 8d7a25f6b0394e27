/*
 * Checks the answers about system version, device and bundle that code may branch on. They live in
 * objects shared by the whole process, so a change made in one test is visible to the next until
 * it is set back.
 */
#include <gtest/gtest.h>

#include "platform/foundation/NSBundle.hpp"
#include "platform/foundation/NSProcessInfo.hpp"
#include "platform/foundation/UIDevice.hpp"

namespace Drevik::Foundation {
namespace {

TEST(DeviceInformationTest, ProcessInfoComparesSystemVersions) {
    auto& info = NSProcessInfo::processInfo();
    // Kept for the last line. The checks between are EXPECT, which carries on after a failure, so
    // the version is put back either way.
    const auto saved = info.operatingSystemVersion();
    info.setOperatingSystemVersion({14, 2, 1});
    EXPECT_TRUE(info.isOperatingSystemAtLeastVersion({14, 0, 0}));
    EXPECT_TRUE(info.isOperatingSystemAtLeastVersion({14, 2, 1}));
    EXPECT_FALSE(info.isOperatingSystemAtLeastVersion({14, 3, 0}));
    EXPECT_FALSE(info.isOperatingSystemAtLeastVersion({15, 0, 0}));
    EXPECT_EQ(UIDevice::currentDevice().systemVersion(), "14.2.1");
    info.setOperatingSystemVersion({13, 0, 0});
    EXPECT_FALSE(info.isOperatingSystemAtLeastVersion({14, 0, 0}));
    // A patch number of zero is left out of the text, while a minor number of zero stays.
    EXPECT_EQ(UIDevice::currentDevice().systemVersion(), "13.0");
    info.setOperatingSystemVersion(saved);
}

TEST(DeviceInformationTest, DefaultsDescribeADesktopAndTestsCanChangeThem) {
    auto& device = UIDevice::currentDevice();
    auto& info = NSProcessInfo::processInfo();
    // Relies on other tests leaving the defaults in place.
    EXPECT_EQ(device.userInterfaceIdiom(), UIUserInterfaceIdiom::Pad);
    EXPECT_TRUE(info.isiOSAppOnMac());
    device.setUserInterfaceIdiom(UIUserInterfaceIdiom::Phone);
    info.setiOSAppOnMac(false);
    EXPECT_EQ(device.userInterfaceIdiom(), UIUserInterfaceIdiom::Phone);
    EXPECT_FALSE(info.isiOSAppOnMac());
    device.setUserInterfaceIdiom(UIUserInterfaceIdiom::Pad);
    info.setiOSAppOnMac(true);
}

TEST(DeviceInformationTest, BundleAnswersItsInformationProperties) {
    auto& bundle = NSBundle::mainBundle();
    bundle.setInfoDictionary({{"CFBundleShortVersionString", "1.2"}, {"CFBundleVersion", "7"}});
    EXPECT_EQ(bundle.objectForInfoDictionaryKey("CFBundleShortVersionString"), "1.2");
    EXPECT_TRUE(bundle.objectForInfoDictionaryKey("CFBundleDisplayName").is_null());
    // A value of the wrong kind also drops the entries set before.
    bundle.setInfoDictionary("not a dictionary");
    EXPECT_TRUE(bundle.infoDictionary().empty());
}

}  // namespace
}  // namespace Drevik::Foundation
