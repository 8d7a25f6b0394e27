// Every interface file the project ships loads with every class registered and gives the code of
// its screen what that code expects: the owner's outlets connected, the actions it answers sent by
// some control, and, in a file bound to the parameters, a parameter for every control's tag.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <pugixml.hpp>
#include <set>
#include <string>
#include <vector>

#include "engine/ParameterManager.hpp"
#include "platform/ui/UIControl.hpp"
#include "platform/ui/UINib.hpp"
#include "plugin/Shared_Information.hpp"
#include "screens/editors/Drevik_MidiMapperElmntVwCtrlr.hpp"
#include "screens/effector/Drevik_EffectorFrmwrk_MainVwCntrlr.hpp"
#include "synth/cendrova/AudioEngine.hpp"
#include "tests/screens/ScreenTest.hpp"

namespace Drevik {
namespace {

namespace fs = std::filesystem;
using UIKit::NSObject;

// What the code of a file's screen expects of it. Each file of resources/Interface has one entry.
struct InterfaceFile {
    const char* name;
    // The owner the file is loaded with, as its screen loads it; none for a file without owner.
    std::function<std::shared_ptr<NSObject>()> owner;
    // The owner's outlets that the code reads.
    std::vector<std::string> outlets;
    // The actions that the code answers, each sent by a control of the file.
    std::vector<std::string> actions;
    // Every tagged control stands for the engine parameter of its tag.
    bool parameterBound = false;
};

const std::vector<InterfaceFile>& interfaceFiles() {
    static const std::vector<InterfaceFile> files = {
        {"MidiMapElmntVwCtrlr",
         [] { return std::make_shared<Drevik_MidiMapperElmntVwCtrlr>(); },
         {"view", "ctrlActive", "ctrlMidiStatus", "ctrlMidiNumber", "ctrlStepperMidiNumber", "labelMidiNumber",
          "labelTitleMidiNumber", "viewParamShaper", "viewBasic", "btnParamShaper"},
         {"actionValueChanged_MidiActive:", "actionValueChanged_MidiStatus:", "actionValueChanged_MidiNumber:",
          "actionTouchUp_MidiNumber:", "actionValueChanged_MidiNumber_stepper:", "actionShaper:", "actionClose:"}},
        {"EffectorFrmwrk_MainFrm_EdtrCntnrVw",
         [] { return std::make_shared<Drevik_EffectorFrmwrk_MainVwCntrlr>(nullptr); },
         {"view"},
         {}},
        // No owner: its buttons address the main screen up the responder chain.
        {"EffectorFrmwrk_EditorFrm",
         nullptr,
         {},
         {"actionLoadPrevSoundPreset:", "actionLoadNextSoundPreset:", "actionOpenSoundPresetBrowser:",
          "actionSoundOnOff:", "actionMidiMapping:", "actionOpenSettings:"}},
    };
    return files;
}

fs::path interfaceFolder() { return fs::path(DREVIK_SOURCE_DIR) / "resources" / "Interface"; }

void PrintTo(const InterfaceFile& file, std::ostream* out) { *out << file.name; }

std::string caseName(const ::testing::TestParamInfo<InterfaceFile>& info) { return info.param.name; }

void collectControls(const UIKit::UIView& view, std::vector<const UIKit::UIControl*>& controls) {
    if (const auto* control = dynamic_cast<const UIKit::UIControl*>(&view)) controls.push_back(control);
    for (const auto& subview : view.subviews()) collectControls(*subview, controls);
}

class InterfaceFilesTest : public Test::ScreenTest, public ::testing::WithParamInterface<InterfaceFile> {};

TEST_P(InterfaceFilesTest, LoadsWithItsOwnerAndHoldsWhatTheScreensCodeExpects) {
    const InterfaceFile& file = GetParam();
    const std::shared_ptr<NSObject> owner = file.owner ? file.owner() : nullptr;
    UIKit::NibError error;
    const std::vector<std::shared_ptr<NSObject>> objects =
        UIKit::UINib::nibWithNibName(file.name, Shared_Information::frameworkBundle())
            ->instantiateWithOwner(owner.get(), &error);
    ASSERT_TRUE(error.message.empty()) << error.description();
    ASSERT_FALSE(objects.empty());

    // The loader has checked that each connection names an outlet or action of its class and a
    // destination of the right class; here every one the code reads must be there.
    pugi::xml_document document;
    ASSERT_TRUE(document.load_file((interfaceFolder() / (std::string(file.name) + ".xml")).c_str()));
    std::set<std::string> ownerOutlets, selectors;
    for (const pugi::xpath_node& outlet : document.select_nodes("/interface/owner/outlet")) {
        ownerOutlets.insert(outlet.node().attribute("name").value());
    }
    for (const pugi::xpath_node& action : document.select_nodes("//action")) {
        selectors.insert(action.node().attribute("selector").value());
    }
    for (const std::string& outlet : file.outlets) EXPECT_EQ(ownerOutlets.count(outlet), 1u) << "outlet " << outlet;
    for (const std::string& action : file.actions) EXPECT_EQ(selectors.count(action), 1u) << "action " << action;

    if (!file.parameterBound) return;
    const ParameterManager& parameters = engine().parameterManager();
    for (const std::shared_ptr<NSObject>& object : objects) {
        const auto* view = dynamic_cast<const UIKit::UIView*>(object.get());
        if (view == nullptr) continue;
        std::vector<const UIKit::UIControl*> controls;
        collectControls(*view, controls);
        for (const UIKit::UIControl* control : controls) {
            if (control->tag() == 0) continue;
            EXPECT_NE(parameters.getParameter(static_cast<int>(control->tag())), nullptr)
                << "a control tagged " << control->tag();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryFile, InterfaceFilesTest, ::testing::ValuesIn(interfaceFiles()), caseName);

TEST(InterfaceFiles, EveryFileTheProjectShipsSaysWhatItsScreenExpects) {
    std::set<std::string> listed;
    for (const InterfaceFile& file : interfaceFiles()) listed.insert(file.name);
    for (const fs::directory_entry& entry : fs::directory_iterator(interfaceFolder())) {
        if (entry.path().extension() != ".xml") continue;
        EXPECT_EQ(listed.count(entry.path().stem().string()), 1u)
            << entry.path().filename() << " has no entry in interfaceFiles()";
    }
}

}  // namespace
}  // namespace Drevik
