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
#include "engine/PresetDocFileManager.hpp"
#include "platform/ui/UIControl.hpp"
#include "platform/ui/UINib.hpp"
#include "plugin/Shared_Information.hpp"
#include "screens/browser/Drevik_PrstDocFileBrwsVwCtrlr.hpp"
#include "screens/CommonParam_VwCtrlr.hpp"
#include "screens/Drevik_SynthFrmwrk_MainVwCntrlr.hpp"
#include "screens/editors/Drevik_ArpeggiatorVwCtrlr.hpp"
#include "screens/editors/Drevik_MidiMapperElmntVwCtrlr.hpp"
#include "screens/editors/MicroTuningEditorVwCtrlr.hpp"
#include "screens/effector/Drevik_EffectorFrmwrk_MainVwCntrlr.hpp"
#include "screens/settings/Drevik_SettingsVwCtrlr.hpp"
#include "synth/cendrova/AudioEngine.hpp"
#include "tests/screens/ScreenTest.hpp"
#include "tests/screens/SurfaceScreen.hpp"

namespace Drevik {
namespace {

namespace fs = std::filesystem;
using UIKit::NSObject;

// What the code of a file's screen expects of it. Each file of resources/Interface and each file
// the build writes into the resources' Interface folder has one entry.
struct InterfaceFile {
    const char* name;
    // The owner the file is loaded with, as its screen loads it; none for a file without owner.
    std::function<std::shared_ptr<NSObject>()> owner;
    // The owner's outlets that the code reads; for a file without owner, its first object's.
    std::vector<std::string> outlets;
    // The actions that the code answers, each sent by a control of the file.
    std::vector<std::string> actions;
    // Every tagged control stands for the engine parameter of its tag.
    bool parameterBound = false;
};

// Writes and reads nothing: a document library for a browser that is only connected.
Serializer& serializer() {
    static struct : Serializer {
        std::string serialize(SerializeWhat, SerializeWhere) override { return {}; }
        bool deserialize(SerializeWhat, const std::string&, SerializeWhere) override { return false; }
        void initialize(SerializeWhat, SerializeWhere) override {}
    } nothing;
    return nothing;
}

// A main screen without a core, as an owner to connect.
std::shared_ptr<NSObject> mainScreen() { return std::make_shared<Drevik_SynthFrmwrk_MainVwCntrlr>(nullptr); }

// The editor surfaces have no owner; what answers their actions is registered first.
std::shared_ptr<NSObject> surfaceScreen() {
    Test::SurfaceScreen::registerClass();
    return nullptr;
}

std::vector<std::string> surfaceOutlets() {
    return {"backgroundImageView", "oscContainerVw",    "noiseContainerVw", "envContainerVw",
            "lfoContainerVw",      "filterContainerVw", "ampContainerVw",   "delayContainerVw",
            "oscSelectorCtrl",     "envSelectorCtrl",   "lfoSelectorCtrl",  "filterSelectorCtrl"};
}

std::vector<std::string> surfaceActions() { return Test::SurfaceScreen::surfaceActions(); }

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
        // The main screen's three layouts, its editor frame and its common strip and panel. The
        // editor frame has no owner: its buttons' actions go up the responder chain to the screen.
        {"SynthFrmwrk_MainFrm_Plugin", mainScreen, {"view"}, {"actionToggleCommonParamVw:"}},
        {"SynthFrmwrk_MainFrm_iPad_App", mainScreen, {"view"}, {"actionToggleCommonParamVw:"}},
        {"SynthFrmwrk_MainFrm_iPhone_App", mainScreen, {"view"}, {"actionToggleCommonParamVw:"}},
        {"SynthFrmwrk_EditorFrm",
         nullptr,
         {},
         {"actionLoadPrevSoundPreset:", "actionLoadNextSoundPreset:", "actionOpenSoundPresetBrowser:",
          "actionOpenCommonParam:", "actionOpenArpeggiatorEditor:", "actionMidiMapping:", "actionOpenSettings:"}},
        {"SynthFrmwrk_MainFrm_CommonParam", nullptr, {}, {}},
        {"SynthFrmwrk_CommonParam_VwCtrlr",
         [] { return std::make_shared<CommonParam_VwCtrlr>(nullptr); },
         {"view", "cmnPrmCntnrVw"},
         {}},
        {"ArpVwCtrlr",
         [] { return std::make_shared<Drevik_ArpeggiatorVwCtrlr>(nullptr); },
         {"view",
          "containerView",
          "contentView",
          "backgroundImageVw",
          "selectorActive",
          "selectorStyle",
          "selectorOctave",
          "selectorRate",
          "switchKeySync",
          "knobStepLength",
          "knobPatternLength",
          "knobSwing",
          "knobAccent",
          "knobDuration",
          "knobStaccato",
          "labelStepLength",
          "labelPatternLength",
          "stepActive",
          "stepPortamento",
          "stepOctaveup",
          "stepAccent",
          "stepStaccato",
          "stepProgram"},
         {"actionClose:", "actionFile:"}},
        {"PrstDocFileBrwsVwCtrlr",
         [] {
             static PresetDocFileManager library(
                 {&serializer(), SerializeWhat::SOUND, "Sounds", "snd", {"", "/no/such/folder", ""}}, nullptr);
             return std::make_shared<Drevik_PrstDocFileBrwsVwCtrlr>(&library, true, true);
         },
         {"view", "tableView", "toolBar", "btnDirectoryName", "btnClose", "btnGoBack", "btnAlt", "btnFn1", "btnFn2",
          "btnFn3", "btnFn4", "btnFn5", "closeBtnLayout"},
         {"actionFn1:", "actionFn2:", "actionFn3:", "actionFn4:", "actionFn5:", "actionAlt:", "actionClose:",
          "actionGoBack:", "actionRenameDirectory:"}},
        // The editor surfaces, written by drevik-make-surfaces. Their controls' actions go up the
        // responder chain to the screen that shows them; the surface's own tests check their tags.
        {"EditorSurface_iPad_Plugin", surfaceScreen, surfaceOutlets(), surfaceActions()},
        {"EditorSurface_iPad_App", surfaceScreen, surfaceOutlets(), surfaceActions()},
        {"EditorSurface_iPhone", surfaceScreen, surfaceOutlets(), surfaceActions()},
        // The micro-tuning editor and the row it places twelve times.
        {"MicroTuningEditorVwCtrlr",
         [] { return std::make_shared<MicroTuningEditorVwCtrlr>(nullptr, nullptr); },
         {"view", "keyViewScrollVw", "keyViewContainerVw"},
         {"actionShowFileMng:"}},
        {"MicroTuningEditorKeyVw", nullptr, {}, {"actionValueChanged:"}},
        // The settings screen and its panels, whose controls send to the panels themselves.
        {"SettingsVwCtrlr",
         [] { return std::make_shared<Drevik_SettingsVwCtrlr>(nullptr, std::nullopt, nullptr); },
         {"view", "titleBarView", "pannelContainerView", "labelProductName", "labelProductManufacture",
          "txtVwInfoPlaceholder"},
         {"didPressCloseButton:"}},
        {"SettingsPanelVws",
         nullptr,
         {},
         {"action:", "actionValueChanged:", "actionShowMicroTuningEditorVw:", "actionShowSyncMethodSelector:",
          "actionShowMidiInPorsList:", "actionShowBluetoothMidiDevices:", "actionShowMidiMappingFileMng:",
          "actionShowAbout:"}},
    };
    return files;
}

fs::path interfaceFolder() { return fs::path(DREVIK_SOURCE_DIR) / "resources" / "Interface"; }
fs::path builtInterfaceFolder() { return fs::path(DREVIK_BUILD_RESOURCES_DIR) / "Interface"; }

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
    const std::shared_ptr<UIKit::UINib> nib =
        UIKit::UINib::nibWithNibName(file.name, Shared_Information::frameworkBundle());
    const std::vector<std::shared_ptr<NSObject>> objects = nib->instantiateWithOwner(owner.get(), &error);
    ASSERT_TRUE(error.message.empty()) << error.description();
    ASSERT_FALSE(objects.empty());

    // The loader has checked that each connection names an outlet or action of its class and a
    // destination of the right class; here every one the code reads must be there.
    pugi::xml_document document;
    ASSERT_TRUE(document.load_file(nib->path().c_str()));
    std::set<std::string> ownerOutlets, selectors;
    const char* outlets =
        document.child("interface").child("owner") ? "/interface/owner/outlet" : "/interface/object[1]/outlet";
    for (const pugi::xpath_node& outlet : document.select_nodes(outlets)) {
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
    for (const fs::path& folder : {interfaceFolder(), builtInterfaceFolder()}) {
        for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
            if (entry.path().extension() != ".xml") continue;
            EXPECT_EQ(listed.count(entry.path().stem().string()), 1u)
                << entry.path() << " has no entry in interfaceFiles()";
        }
    }
}

}  // namespace
}  // namespace Drevik
