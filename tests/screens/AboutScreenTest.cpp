// The About screen, pushed from the settings screen over the real core: the product's identity as
// the core reports it, the engine's version, and acknowledgements of the libraries with the very
// versions the build linked.
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>
#include <pango/pango.h>
#include <zlib.h>

#include <boost/version.hpp>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <string>

#include "platform/foundation/NSBundle.hpp"
#include "platform/ui/UITextView.hpp"
#include "plugin/Drevik_Core.hpp"
#include "screens/settings/About_ViewController.hpp"
#include "screens/settings/LinkedLibraries.hpp"
#include "tests/screens/SettingsFixture.hpp"

namespace Drevik {
namespace {

using namespace UIKit;
using Foundation::NSBundle;

// A name missing from the list gives back a marker text instead of throwing, so a failed
// comparison prints a readable value. The minizip check below compares against that same text, so
// the two must stay identical.
std::string versionOf(const std::string& name) {
    for (const LinkedLibrary& library : linkedLibraries()) {
        if (library.name == name) return library.version;
    }
    return "<not acknowledged>";
}

// Joins numbers the caller has already unpacked from a library's packed version macro or function.
std::string dotted(int major, int minor, int patch) {
    return std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(patch);
}

class AboutScreenTest : public Drevik::Test::SettingsTest {
protected:
    // Runs after the base fixture's constructor. The screen's version and build are read from this
    // dictionary, so it has to be in place before openAbout().
    AboutScreenTest() {
        NSBundle::mainBundle().setInfoDictionary(
            {{"CFBundleDisplayName", "Synth"}, {"CFBundleShortVersionString", "1.2"}, {"CFBundleVersion", "34"}});
    }
    // The main bundle is shared by the whole process, so the entries are replaced with an empty
    // object to keep them out of later tests.
    ~AboutScreenTest() override { NSBundle::mainBundle().setInfoDictionary(Foundation::PropertyList::object()); }

    // Calls the panel's action directly with no sender, then forces a layout so that sizes can be
    // measured at once. It throws because googletest's ASSERT macros work only in functions
    // returning void; the exception still fails the test.
    About_ViewController& openAbout() {
        openSettings();
        panel<About_SettingPanelView>().actionShowAbout(nullptr);
        harness.window().layoutWindowIfNeeded();
        auto* about = dynamic_cast<About_ViewController*>(topOfStack());
        if (about == nullptr) throw std::logic_error("no About screen pushed");
        return *about;
    }
};

TEST_F(AboutScreenTest, TheFirstLineNamesTheProductItsVersionAndBuildAsTheCoreReportsThem) {
    // A core that reads its name from the bundle, as the framework's does.
    const auto synth = std::make_shared<Drevik_Core>();
    const std::string text = About_ViewController::identityText(*synth);
    EXPECT_EQ(text.substr(0, text.find('\n')), "Synth version 1.2 (Build Number: 34)");

    About_ViewController& about = openAbout();
    const std::string shown = about.textView()->text();
    // The fixture's core supplies its own product name here, while version and build come from the
    // dictionary set in the constructor.
    EXPECT_EQ(shown.substr(0, shown.find('\n')), core()->productName() + " version 1.2 (Build Number: 34)");
    // The line breaks inside the searched text make it match a whole line, not part of a longer
    // one.
    EXPECT_NE(shown.find("\nDrevik Engine: 2.11.5\n"), std::string::npos);
    EXPECT_NE(shown.find("\n" + core()->productURL() + "\n" + core()->productMailAddress() + "\n"), std::string::npos);
    EXPECT_EQ(about.title(), "About");
}

TEST_F(AboutScreenTest, ExactlyThreeLineBreaksFollowTheIdentitysOwnLastOneAndNothingIsEditable) {
    About_ViewController& about = openAbout();
    const std::string identity = About_ViewController::identityText(*core());
    // These two checks pin the identity to exactly one closing line break, so the three added
    // below are the whole gap: four breaks in a row, seen as three blank lines.
    ASSERT_EQ(identity.back(), '\n');
    ASSERT_NE(identity[identity.size() - 2], '\n');
    const std::string acknowledgments = About_ViewController::acknowledgmentsText();
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test.
    ASSERT_EQ(acknowledgments.rfind("Acknowledgments\n", 0), 0u);
    const UITextView& text = *about.textView();
    EXPECT_EQ(text.text(), identity + "\n\n\n" + acknowledgments);
    EXPECT_FALSE(text.isEditable());
    EXPECT_EQ(text.dataDetectorTypes(), UIDataDetectorTypeLink);
    EXPECT_EQ(text.textContainerInset(), UIEdgeInsetsMake(5, 10, 5, 15));
    EXPECT_EQ(about.view()->superview()->backgroundColor(), UIColor::whiteColor());
    // The text scrolls to its end.
    EXPECT_GT(text.contentSize().height, text.bounds().size.height);
}

TEST_F(AboutScreenTest, EveryLinkedLibraryIsAcknowledgedWithTheVersionTheBuildLinked) {
    const std::string text = About_ViewController::acknowledgmentsText();
    for (const LinkedLibrary& library : linkedLibraries()) {
        EXPECT_NE(text.find(std::string(library.name) + " " + library.version + "\n"), std::string::npos)
            << library.name;
        EXPECT_NE(text.find(std::string("Licence: ") + library.licence), std::string::npos) << library.name;
    }
    // The packed number splits by division: 123456 would read as 1.234.56.
    EXPECT_EQ(versionOf("Boost"), dotted(BOOST_VERSION / 100000, BOOST_VERSION / 100 % 1000, BOOST_VERSION % 100));
    // zlib, cairo and Pango report the library loaded at run time, whereas the Boost, JSON and
    // pugixml macros give the headers compiled against.
    EXPECT_EQ(versionOf("zlib"), zlibVersion());
    EXPECT_EQ(versionOf("cairo"), cairo_version_string());
    EXPECT_EQ(versionOf("Pango"), pango_version_string());
    // Two decimal digits each for minor and patch: 12345 would read as 1.23.45.
    EXPECT_EQ(versionOf("Fontconfig"),
              dotted(FcGetVersion() / 10000, FcGetVersion() / 100 % 100, FcGetVersion() % 100));
    EXPECT_EQ(versionOf("JSON for Modern C++"),
              dotted(NLOHMANN_JSON_VERSION_MAJOR, NLOHMANN_JSON_VERSION_MINOR, NLOHMANN_JSON_VERSION_PATCH));
    // Only two parts are compared, and the last digit is dropped: 1234 would read as 1.23.
    EXPECT_EQ(versionOf("pugixml"),
              std::to_string(PUGIXML_VERSION / 1000) + "." + std::to_string(PUGIXML_VERSION % 1000 / 10));
    // Only its presence in the list is checked, not its version.
    EXPECT_NE(versionOf("minizip"), "<not acknowledged>");
    // The zip layer's licence in full.
    EXPECT_NE(text.find("3. This notice may not be removed or altered from any source distribution."),
              std::string::npos);
}

}  // namespace
}  // namespace Drevik
