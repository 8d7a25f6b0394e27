/*
 * Follows interface files from XML text to connected objects, and from faulty text to an error.
 * The fixture writes the files into a temporary bundle; UINib builds the objects by the class
 * names in UIClassRegistry, gives them their attributes, connects outlets and actions and then
 * wakes them. The view classes and the controller defined here record what is done to them, so the
 * tests can check the order of these steps as well as the result. The registry and the log of
 * awakened objects outlive a single test, so the fixture registers the classes and empties the log
 * before each one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/ui/CGContext.hpp"
#include "platform/ui/NSCoder.hpp"
#include "platform/ui/UIButton.hpp"
#include "platform/ui/UIClassRegistry.hpp"
#include "platform/ui/UIImageView.hpp"
#include "platform/ui/UILabel.hpp"
#include "platform/ui/UINib.hpp"
#include "platform/ui/UIViewController.hpp"
#include "tests/support/TemporaryHome.hpp"
#include "tests/ui_support/PixelProbes.hpp"
#include "tests/ui_support/UIHarness.hpp"

namespace Drevik::UIKit {
namespace {

// One log for the whole process, made on first use. Objects of different classes append to it,
// which lets a test compare their order; whoever reads it has to clear it before loading.
std::vector<std::string>& awakeLog() {
    static std::vector<std::string> log;
    return log;
}

// A panel as screens have them: it looks at its children in its decoding constructor, holds a
// button and its owner, and takes runtime attributes.
class PanelView : public UIView {
public:
    explicit PanelView(NSCoder& coder) : UIView(coder) {
        // The base constructor has already taken the children from the coder, so their tags can be
        // read here. If children were added only after construction, this list would stay empty.
        for (const auto& subview : subviews()) tagsSeenAtConstruction.push_back(subview->tag());
        // The caption is an attribute on the element itself and is read here by its key. The two
        // members variation and imageName are filled differently, by <attribute> elements that go
        // through the registered properties.
        coder.decode("caption", caption);
    }
    // Counts and then forwards. A count of 0 after loading shows that the loader attached the
    // children without going through this override.
    void addSubview(const std::shared_ptr<UIView>& view) override {
        ++addSubviewCalls;
        UIView::addSubview(view);
    }
    void awakeFromNib() override {
        UIView::awakeFromNib();
        // Putting the tag in the entry shows which object was woken, and that its attributes were
        // set by then.
        awakeLog().push_back("panel " + std::to_string(tag()));
    }
    void toggle(UIControl* sender) { toggledBy.push_back(sender); }

    std::vector<NSInteger> tagsSeenAtConstruction;
    int addSubviewCalls = 0;
    std::string caption;
    int variation = 0;
    std::string imageName;
    Weak<UIButton> button;
    // Held weakly because the controller owns its view: a strong reference back would keep both
    // alive for good.
    Weak<NSObject> owner;
    std::vector<UIControl*> toggledBy;
};

class AwakeButton : public UIButton {
public:
    using UIButton::UIButton;
    void awakeFromNib() override { awakeLog().push_back("button " + std::to_string(tag())); }
};

class PanelController : public UIViewController {
public:
    PanelController(std::string nib, std::shared_ptr<const Foundation::NSBundle> bundle)
        : UIViewController(std::move(nib), std::move(bundle)) {}
    // Takes the event as well as the sender, unlike the other actions here. The event is null when
    // the action is sent from code and not by a touch.
    void knobValueChanged(UIControl* sender, UIEvent* event) { changes.push_back({sender, event}); }
    void answerFromChain(UIControl* sender) { fromChain.push_back(sender); }

    Weak<PanelView> panel;
    Weak<UILabel> caption;
    std::vector<std::pair<UIControl*, UIEvent*>> changes;
    std::vector<UIControl*> fromChain;
};

// Adds nothing of its own; it serves as the class an interface file names when its real owner is a
// PanelController.
class OtherController : public UIViewController {};

void registerTestClasses() {
    // The registry is shared and SetUp comes here before each test, so the same names are added
    // again and again. The second argument names the registered class that the new one builds on.
    UIClassRegistry& registry = UIClassRegistry::shared();
    registry.add<PanelView>("TestPanelView", "UIView")
        .property("variation", [](PanelView& panel, int variation) { panel.variation = variation; })
        .property("imageName", [](PanelView& panel, const std::string& name) { panel.imageName = name; })
        .outlet("button", &PanelView::button)
        .outlet("owner", &PanelView::owner)
        .action("toggle:", &PanelView::toggle);
    registry.add<AwakeButton>("TestAwakeButton", "UIButton");
    registry.add<PanelController>("TestPanelController", "UIViewController")
        .outlet("panel", &PanelController::panel)
        .outlet("caption", &PanelController::caption)
        .action("knobValueChanged:", &PanelController::knobValueChanged)
        .action("answerFromChain:", &PanelController::answerFromChain);
    registry.add<OtherController>("TestOtherController", "UIViewController");
}

// The owner's outlets name objects that appear further down, so connections can only be made once
// all the objects exist. The close button sends two actions for one event, the knob one action for
// two events. The picture view has no id and is found by its tag. The last view stands beside the
// panel, which makes two top-level objects.
constexpr const char* kPanelFile = R"(<?xml version="1.0"?>
<interface>
  <owner class="TestPanelController">
    <outlet name="view" destination="panel"/>
    <outlet name="panel" destination="panel"/>
    <outlet name="caption" destination="caption"/>
  </owner>
  <object class="TestPanelView" id="panel" tag="1" frame="0 0 320 200" backgroundColor="#203040" caption="Filter">
    <object class="UILabel" id="caption" tag="2" frame="10 10 300 20" text="Cutoff" font="Helvetica-Bold 12"
            textColor="white" textAlignment="center"/>
    <object class="TestAwakeButton" id="close" tag="3" frame="10 40 80 30" title="Close" selectedTitle="Closed">
      <action event="touchUpInside" selector="toggle:" target="panel"/>
      <action event="touchUpInside" selector="answerFromChain:" target="firstResponder"/>
    </object>
    <object class="UIControl" id="knob" tag="4" frame="100 40 50 50">
      <action event="valueChanged touchUpInside" selector="knobValueChanged:" target="owner"/>
    </object>
    <object class="UIImageView" tag="5" frame="200 40 20 20" image="dot" contentMode="center"/>
    <attribute name="variation" value="3"/>
    <attribute name="imageName" value="Close"/>
    <attribute name="layer.cornerRadius" value="6"/>
    <outlet name="button" destination="close"/>
    <outlet name="owner" destination="owner"/>
  </object>
  <object class="UIView" tag="9" frame="0 0 10 10"/>
</interface>
)";

class InterfaceFiles : public ::testing::Test {
protected:
    void SetUp() override {
        registerTestClasses();
        awakeLog().clear();
        const auto dot = Drevik::Test::drawPicture({4, 4}, 1, [] {
            UIColor::redColor().setFill();
            CGContextFillRect(UIGraphicsGetCurrentContext(), CGRectMake(0, 0, 4, 4));
        });
        // The folder has to exist first, since writing a PNG does not create it. The picture
        // view's image="dot" is looked up here.
        std::filesystem::create_directories(home.path() / "Images");
        ASSERT_TRUE(dot->writePNGToFile((home.path() / "Images" / "dot.png").string()));
        home.write("Interface/Panel.xml", kPanelFile);
        bundle = Foundation::NSBundle::bundleWithPath(home.path().string());
    }

    // Loads the text as an interface file, with the owner.
    std::vector<std::shared_ptr<NSObject>> load(const std::string& text, NSObject* owner, NibError& error) {
        // Each call writes over the text of the call before, under the same name, so the loader
        // has to read the file afresh for each case.
        home.write("Interface/Case.xml", text);
        return UINib::nibWithNibName("Case", bundle)->instantiateWithOwner(owner, &error);
    }

    Drevik::Test::TemporaryHome home;
    std::shared_ptr<Foundation::NSBundle> bundle;
};

TEST_F(InterfaceFiles, AControllersViewComesFromItsFileWithEverythingConnected) {
    auto controller = std::make_shared<PanelController>("Panel", bundle);
    // Asking for the view is what loads the file. The local pointer also keeps the view alive for
    // the raw panel pointer used below.
    const std::shared_ptr<UIView> view = controller->view();
    ASSERT_FALSE(controller->nibLoadError()) << controller->nibLoadError()->description();

    // Outlets to the owner, strong (view) and weak (panel, caption).
    auto* panel = dynamic_cast<PanelView*>(view.get());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(controller->panel.get(), panel);
    ASSERT_NE(controller->caption.get(), nullptr);
    EXPECT_EQ(controller->caption->text(), "Cutoff");
    EXPECT_EQ(controller->caption->textColor(), UIColor::whiteColor());
    EXPECT_EQ(controller->caption->font().pointSize(), 12);
    EXPECT_EQ(controller->caption->textAlignment(), NSTextAlignment::Center);
    // The children existed when the panel's constructor ran, and came without addSubview.
    EXPECT_EQ(panel->tagsSeenAtConstruction, (std::vector<NSInteger>{2, 3, 4, 5}));
    EXPECT_EQ(panel->addSubviewCalls, 0);
    EXPECT_EQ(panel->caption, "Filter");
    EXPECT_EQ(panel->backgroundColor(), UIColor::colorWithRed(0x20 / 255.0, 0x30 / 255.0, 0x40 / 255.0, 1));
    EXPECT_EQ(panel->frame(), CGRectMake(0, 0, 320, 200));
    // Runtime attributes and the object's own outlets.
    EXPECT_EQ(panel->variation, 3);
    EXPECT_EQ(panel->imageName, "Close");
    // The name in the file is a path, layer.cornerRadius, so the value ends up on the view's layer
    // and not on the view.
    EXPECT_EQ(panel->layer().cornerRadius(), 6);
    EXPECT_EQ(panel->owner.get(), controller.get());
    ASSERT_NE(panel->button.get(), nullptr);
    EXPECT_EQ(panel->button->titleForState(UIControlStateSelected), "Closed");
    auto* image = dynamic_cast<UIImageView*>(panel->viewWithTag(5));
    ASSERT_NE(image, nullptr);
    ASSERT_NE(image->image(), nullptr);
    // The picture is 4 by 4 pixels at scale 1, so 4 points, though the view around it measures 20
    // by 20.
    EXPECT_EQ(image->image()->size(), CGSizeMake(4, 4));
    EXPECT_EQ(image->contentMode(), UIViewContentMode::Center);
    // awakeFromNib in document order, after everything was connected.
    EXPECT_EQ(awakeLog(), (std::vector<std::string>{"panel 1", "button 3"}));

    // Actions: to an object of the file, to the first responder up the chain, to the owner.
    Drevik::Test::UIHarness harness({320, 200});
    // The controller's view has to be on screen before a tap can find the button or travel up the
    // responder chain.
    harness.setRootViewController(controller);
    harness.tap(harness.centerOf(*panel->button.get()));
    EXPECT_EQ(panel->toggledBy, std::vector<UIControl*>{panel->button.get()});
    // The same tap fires both of the button's actions. The panel has no answerFromChain:, so that
    // one climbs from the button past the panel to the controller.
    EXPECT_EQ(controller->fromChain, std::vector<UIControl*>{panel->button.get()});
    auto* knob = dynamic_cast<UIControl*>(panel->viewWithTag(4));
    // Sent from code, so no event comes with it; the tap that follows does carry one. That makes
    // two changes, one for each event the knob's action lists.
    knob->sendActionsForControlEvents(UIControlEventValueChanged);
    harness.tap(harness.centerOf(*knob));
    ASSERT_EQ(controller->changes.size(), 2u);
    // The cast gives make_pair the pointer type; a bare nullptr would be deduced as
    // std::nullptr_t.
    EXPECT_EQ(controller->changes[0], std::make_pair(knob, static_cast<UIEvent*>(nullptr)));
    EXPECT_EQ(controller->changes[1].first, knob);
    EXPECT_NE(controller->changes[1].second, nullptr);
}

TEST_F(InterfaceFiles, WithoutAnOwnerTheOwnersConnectionsAreLeftOutAndTheTopLevelObjectsComeBack) {
    NibError error;
    const auto objects = UINib::nibWithNibName("Panel", bundle)->instantiateWithOwner(nullptr, &error);
    ASSERT_TRUE(error.message.empty()) << error.description();
    // Only the panel and the view beside it are returned; the panel's children are reached through
    // the panel.
    ASSERT_EQ(objects.size(), 2u);
    auto* panel = dynamic_cast<PanelView*>(objects[0].get());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->owner.get(), nullptr);
    EXPECT_EQ(dynamic_cast<UIView*>(objects[1].get())->tag(), 9);
    // The actions to the owner went nowhere; those to the panel are there.
    auto* knob = dynamic_cast<UIControl*>(panel->viewWithTag(4));
    // The knob's only action was aimed at the owner, so without one it has no targets at all.
    EXPECT_TRUE(knob->targetActions().empty());
    // The null target stands for the first responder, which is looked up when the action is sent.
    // It needs no owner and is therefore kept.
    EXPECT_EQ(panel->button->allTargets(), (std::vector<NSObject*>{panel, nullptr}));
}

TEST_F(InterfaceFiles, EveryFaultIsReportedWithItsFileAndLineAndLoadsNothing) {
    const std::string head = "<?xml version=\"1.0\"?>\n<interface>\n";  // lines 1 and 2
    const std::string owner =
        "  <owner class=\"TestPanelController\"><outlet name=\"view\" destination=\"v\"/></owner>\n";  // line 3
    const struct {
        const char* fault;
        std::string text;
        int line;
        const char* message;
    } cases[] = {
        {"malformed XML", head + "  <object class=\"UIView\">\n  </objekt>\n</interface>\n", 4, "malformed XML"},
        {"unknown class", head + "  <object class=\"UIViewish\"/>\n</interface>\n", 3, "unknown class 'UIViewish'"},
        {"unknown attribute", head + "  <object class=\"UIView\"\n    colour=\"red\"/>\n</interface>\n", 3,
         "unknown attribute 'colour' of UIView"},
        {"bad value", head + "  <object class=\"UIView\" frame=\"1 2 3\"/>\n</interface>\n", 3,
         "attribute 'frame' of UIView takes a rectangle"},
        {"unknown runtime attribute",
         head + "  <object class=\"UIView\">\n    <attribute name=\"variation\" value=\"1\"/>\n  "
                "</object>\n</interface>\n",
         4, "unknown attribute 'variation' of UIView"},
        {"bad runtime value",
         head + "  <object class=\"TestPanelView\">\n    <attribute name=\"variation\" value=\"x\"/>\n  </object>\n"
                "</interface>\n",
         4, "attribute 'variation' takes a whole number, not 'x'"},
        {"unknown outlet",
         head + owner +
             "  <object class=\"UIView\" id=\"v\">\n    <outlet name=\"knob\" destination=\"v\"/>\n"
             "  </object>\n</interface>\n",
         5, "unknown outlet 'knob' of UIView"},
        {"unknown destination", head + owner + "</interface>\n", 3, "no object with the id 'v'"},
        {"outlet of the wrong class",
         head + "  <owner class=\"TestPanelController\"><outlet name=\"caption\" destination=\"v\"/></owner>\n"
                "  <object class=\"UIView\" id=\"v\"/>\n</interface>\n",
         3, "the outlet 'caption' cannot hold UIView"},
        {"unknown owner action",
         head + owner +
             "  <object class=\"UIButton\" id=\"v\">\n"
             "    <action event=\"touchUpInside\" selector=\"fly:\" target=\"owner\"/>\n  </object>\n"
             "</interface>\n",
         5, "unknown action 'fly:' of TestPanelController"},
        {"unknown first-responder action",
         head + "  <object class=\"UIButton\">\n"
                "    <action event=\"touchUpInside\" selector=\"fly:\" target=\"firstResponder\"/>\n  </object>\n"
                "</interface>\n",
         4, "unknown action 'fly:': no class has it"},
        {"unknown event",
         head + "  <object class=\"UIButton\">\n"
                "    <action event=\"touchUpSideways\" selector=\"toggle:\" target=\"firstResponder\"/>\n"
                "  </object>\n</interface>\n",
         4, "unknown control event"},
        {"action of a view that is no control",
         head + "  <object class=\"TestPanelView\" id=\"p\">\n"
                "    <action event=\"touchUpInside\" selector=\"toggle:\" target=\"p\"/>\n  </object>\n</interface>\n",
         4, "sends no actions"},
        {"owner of another class", head + "  <owner class=\"TestOtherController\"/>\n</interface>\n", 3,
         "the owner is TestPanelController"},
        {"a second object with an id",
         head + "  <object class=\"UIView\" id=\"a\"/>\n  <object class=\"UIView\" id=\"a\"/>\n</interface>\n", 4,
         "a second object with the id 'a'"},
        {"unknown element", head + "  <object class=\"UIView\">\n    <gesture/>\n  </object>\n</interface>\n", 4,
         "unknown element <gesture>"},
        {"missing picture", head + "  <object class=\"UIImageView\" image=\"nothing\"/>\n</interface>\n", 3,
         "takes the name of a picture, not 'nothing'"},
    };
    for (const auto& c : cases) {
        // A fresh owner for each case, so nothing connected by one can hide a failure in the next.
        // It has no nib name and no bundle, since the text is loaded into it from outside.
        auto owner = std::make_shared<PanelController>("", nullptr);
        awakeLog().clear();
        NibError error;
        const auto objects = load(c.text, owner.get(), error);
        // Empty even where sound objects come before the fault, as with the second object of the
        // same id: loading gives everything or nothing.
        EXPECT_TRUE(objects.empty()) << c.fault;
        EXPECT_EQ(error.file, (home.path() / "Interface" / "Case.xml").string()) << c.fault;
        EXPECT_EQ(error.line, c.line) << c.fault << ": " << error.description();
        EXPECT_NE(error.message.find(c.message), std::string::npos) << c.fault << ": " << error.description();
        // Nothing reached the owner and nothing was woken.
        EXPECT_FALSE(owner->isViewLoaded()) << c.fault;
        // The view is checked through isViewLoaded() because asking for view() would load one.
        // Both checks show that connections made before a late fault do not stay on the owner.
        EXPECT_EQ(owner->caption.get(), nullptr) << c.fault;
        EXPECT_TRUE(awakeLog().empty()) << c.fault;
    }

    NibError missing;
    EXPECT_TRUE(UINib::nibWithNibName("Nowhere", bundle)->instantiateWithOwner(nullptr, &missing).empty());
    // Without a file there is no line to name, so the description gives only the path within the
    // bundle and the reason.
    EXPECT_EQ(missing.description(), "Interface/Nowhere.xml: no such interface file in the bundle");
    // A name cannot reach out of the bundle's folder.
    home.write("Secret.xml", "<interface/>");
    // Seen from the Interface folder, ../Secret leads to the file just written, so the failure
    // comes from the name and not from a lack of the file.
    EXPECT_TRUE(UINib::nibWithNibName("../Secret", bundle)->instantiateWithOwner(nullptr, &missing).empty());
    EXPECT_EQ(missing.line, 0);
}

TEST_F(InterfaceFiles, AControllerWhoseFileFailsGetsAPlainViewAndKeepsTheError) {
    home.write("Interface/Broken.xml", "<interface><object class=\"Nope\"/></interface>");
    auto controller = std::make_shared<PanelController>("Broken", bundle);
    // Loading prints the error, so the capture has to begin before the view is asked for. It must
    // also be ended before the next one begins, as only one can be active.
    testing::internal::CaptureStderr();
    const std::shared_ptr<UIView> view = controller->view();
    const std::string printed = testing::internal::GetCapturedStderr();
    ASSERT_NE(view, nullptr);
    // The fallback view is bare: nothing from the failed file is kept in it.
    EXPECT_TRUE(view->subviews().empty());
    ASSERT_TRUE(controller->nibLoadError());
    EXPECT_EQ(controller->nibLoadError()->line, 1);
    EXPECT_NE(printed.find("Broken.xml:1: unknown class 'Nope'"), std::string::npos) << printed;

    // A file that loads but gives its owner no view counts as failed too.
    home.write("Interface/Viewless.xml", "<interface><object class=\"UIView\"/></interface>");
    auto viewless = std::make_shared<PanelController>("Viewless", bundle);
    testing::internal::CaptureStderr();
    viewless->loadViewIfNeeded();
    // Called to end the capture; the text is dropped because the stored error is checked instead.
    testing::internal::GetCapturedStderr();
    ASSERT_TRUE(viewless->nibLoadError());
    EXPECT_NE(viewless->nibLoadError()->message.find("connects no view"), std::string::npos);
}

}  // namespace
}  // namespace Drevik::UIKit
