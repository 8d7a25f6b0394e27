// The settings screen's MIDI and tempo-source screens over the real core and engine: the
// sync-method list, the MIDI input ports of a standalone application (none in the plug-in), the
// Bluetooth MIDI devices of this platform and the MIDI-mapping documents.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/iAudioEngine.hpp"
#include "platform/ui/CABTMIDICentralViewController.hpp"
#include "platform/ui/UILabel.hpp"
#include "platform/ui/UINavigationBar.hpp"
#include "platform/ui/UITableView.hpp"
#include "plugin/Drevik_Core.hpp"
#include "plugin/Drevik_Settings.hpp"
#include "screens/browser/Drevik_PrstDocFileBrwsVwCtrlr.hpp"
#include "screens/settings/MidiSettingSelectors.hpp"
#include "screens/settings/SettingsKeySettingPanels.hpp"
#include "synth/cendrova/AudioEngine.hpp"
#include "tests/screens/SettingsFixture.hpp"
#include "tests/ui_support/ScreenHarness.hpp"

namespace Drevik {
namespace {

using namespace UIKit;
using Drevik::Test::FakeAppAudioIO;
using Drevik::Test::SettingsTest;

using Ports = std::map<int, MidiPortSetting>;

// The rows' texts and whether each is checked, as the table's cells show them.
struct Row {
    std::string text;
    bool checked;
    // Lets EXPECT_EQ compare whole lists of rows, text and checkmark together.
    bool operator==(const Row&) const = default;
};

// Adds helpers that read and tap a table as the user sees it, working on section 0 only. openPorts
// and closePorts belong together: the tests look at the stored ports after closePorts, since
// leaving the list is what writes them.
class SelectorsTest : public SettingsTest {
protected:
    std::vector<Row> rows(UITableView& table) {
        // The window is laid out first, so that the table has made its cells before they are asked
        // for.
        harness.window().layoutWindowIfNeeded();
        std::vector<Row> shown;
        for (NSInteger row = 0; row < table.numberOfRowsInSection(0); ++row) {
            const UITableViewCell* cell = table.cellForRowAtIndexPath(NSIndexPath::indexPathForRow(row, 0));
            // A row without a cell is left out, so an index in the result equals the table's row
            // only while every row before it has one.
            if (cell == nullptr) continue;
            shown.push_back(
                {cell->textLabel()->text(), cell->accessoryType() == UITableViewCellAccessoryType::Checkmark});
        }
        return shown;
    }
    void tapRow(UITableView& table, NSInteger row) {
        // ASSERT_TRUE returns only from this helper, which must be void for it to compile. The
        // calling test goes on after a failed tap.
        ASSERT_TRUE(Drevik::Test::tapRow(harness, table, NSIndexPath::indexPathForRow(row, 0)));
    }
    // The port list pushed by its panel.
    MidiPortSelectorVwCtrlr& openPorts() {
        showOnly<UnusedMidiInPorts_SettingPanelView>("UnusedMidiInPorts_SettingPanelView")
            .actionShowMidiInPorsList(nullptr);
        auto* ports = dynamic_cast<MidiPortSelectorVwCtrlr*>(topOfStack());
        // A function that returns a reference cannot use ASSERT, so a wrong top controller is
        // reported by throwing.
        if (ports == nullptr) throw std::logic_error("no port list pushed");
        harness.window().layoutWindowIfNeeded();
        return *ports;
    }
    void closePorts() {
        navigation->popViewControllerAnimated(false);
        harness.window().layoutWindowIfNeeded();
    }
};

TEST_F(SelectorsTest, TheSyncMethodListChecksTheMethodTheAudioIOUsesAndStoresAChoice) {
    auto& panel = showOnly<SyncMethod_SettingPanelView>("SyncMethod_SettingPanelView");
    panel.actionShowSyncMethodSelector(nullptr);
    auto* list = dynamic_cast<SyncMethodSelector_VwCtrlr*>(topOfStack());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->title(), "Sync Method");
    // The plug-in's audio I/O always takes the host's tempo.
    EXPECT_EQ(rows(list->tableView()),
              (std::vector<Row>{{"Internal", false}, {"MIDI", false}, {"Inter-App Audio", true}}));
    // The tap stores MIDI as 1, yet the checkmark stays on the third row, because it shows what
    // the audio I/O uses and not what is stored. The list also stays open after the choice.
    tapRow(list->tableView(), 1);
    EXPECT_EQ(store().syncMethod(), 1u);
    EXPECT_EQ(topOfStack(), list);
    EXPECT_EQ(rows(list->tableView()).at(2), (Row{"Inter-App Audio", true}));
    navigation->popViewControllerAnimated(false);
    // The panel's label, unlike the list, names the stored method.
    EXPECT_EQ(panel.lableSyncMethod()->text(), "MIDI");
}

TEST_F(SelectorsTest, WithAnAudioIOThatFollowsTheSettingTheCheckmarkMovesToTheChoice) {
    // This audio I/O keeps the method it is given and starts at INTERNAL, so the first row is
    // checked before any tap.
    FakeAppAudioIO application(&engine(), {});
    showOnly<SyncMethod_SettingPanelView>("SyncMethod_SettingPanelView").actionShowSyncMethodSelector(nullptr);
    auto& list = dynamic_cast<SyncMethodSelector_VwCtrlr&>(*topOfStack());
    EXPECT_TRUE(rows(list.tableView()).at(0).checked);
    // The choice has to travel from the row to the store and on to the application, whose answer
    // then moves the checkmark.
    tapRow(list.tableView(), 1);
    EXPECT_EQ(application.syncMethod(), SyncMethod::MIDI);
    EXPECT_EQ(rows(list.tableView()),
              (std::vector<Row>{{"Internal", false}, {"MIDI", true}, {"Inter-App Audio", false}}));
    tapRow(list.tableView(), 0);
    EXPECT_EQ(store().syncMethod(), 0u);
}

TEST_F(SelectorsTest, InThePluginThePortListIsEmptyAndStoresNothing) {
    // Stored beforehand so that a wrong write would show: closing the empty list must leave the 5
    // and not replace it with an empty list.
    store().setUnusedMidiInPorts({5});
    MidiPortSelectorVwCtrlr& ports = openPorts();
    EXPECT_EQ(ports.title(), "MIDI Input Ports");
    EXPECT_EQ(ports.tableView().numberOfRowsInSection(0), 0);
    closePorts();
    EXPECT_EQ(store().unusedMidiInPorts(), std::vector<Drevik_Settings::NSInteger>{5});
}

TEST_F(SelectorsTest, AStandaloneApplicationsPortsAreSwitchedByATapAndTheUnusedOnesStored) {
    // The map's keys are the port numbers 0 to 2, while the ports themselves carry 11 to 13. The
    // latter are what the store keeps, so the unused Pads is stored as 12 and not as 1.
    FakeAppAudioIO application(
        &engine(), Ports{{0, {0, 11, "Keys", true}}, {1, {0, 12, "Pads", false}}, {2, {0, 13, "Drums", true}}});
    {
        // The reference lives only in this block, as the controller is popped at its end and a new
        // one is pushed later.
        MidiPortSelectorVwCtrlr& ports = openPorts();
        EXPECT_EQ(rows(ports.tableView()), (std::vector<Row>{{"Keys", true}, {"Pads", false}, {"Drums", true}}));
        closePorts();
    }
    // No row was tapped, so closing the list is enough to store the ports not in use.
    EXPECT_EQ(store().unusedMidiInPorts(), std::vector<Drevik_Settings::NSInteger>{12});

    settings->didPressCloseButton(nullptr);
    MidiPortSelectorVwCtrlr& ports = openPorts();
    // Pads was off, so the tap turns it on both in the application and in the row.
    tapRow(ports.tableView(), 1);
    EXPECT_TRUE(application.ports.at(1).used);
    EXPECT_TRUE(rows(ports.tableView()).at(1).checked);
    // A change of the ports reported by the engine replaces the rows.
    application.ports.erase(2);
    // The map was changed behind the list's back, so the rows change only after this notice, which
    // is delivered during the render that follows.
    engine().provideNotification(iAudioEngine::NotificationID::MIDI_PORTS_CHANGED, 0);
    play(TICK);
    EXPECT_EQ(rows(ports.tableView()), (std::vector<Row>{{"Keys", true}, {"Pads", true}}));
    closePorts();
    // Both ports left are in use, so closing replaces the stored 12 with an empty list.
    EXPECT_TRUE(store().unusedMidiInPorts().empty());
}

TEST_F(SelectorsTest, TheBluetoothPanelPushesThePlatformsScreenWhichFindsNoDevicesHere) {
    showOnly<BluetoothMidiDevices_SettingPanelView>("BluetoothMidiDevices_SettingPanelView")
        .actionShowBluetoothMidiDevices(nullptr);
    auto* devices = dynamic_cast<CABTMIDICentralViewController*>(topOfStack());
    // Asserted, because the controller is dereferenced further down.
    ASSERT_NE(devices, nullptr);
    harness.window().layoutWindowIfNeeded();
    EXPECT_EQ(navigation->navigationBar().titleLabel().text(), "Bluetooth MIDI Devices");
    // at() and the reference cast both throw, so a missing first subview or one that is not a
    // label ends the test.
    const auto& message = dynamic_cast<const UILabel&>(*devices->view()->subviews().at(0));
    EXPECT_EQ(message.text(), "No Bluetooth MIDI devices are available here.");
    EXPECT_TRUE(CGRectContainsRect(devices->view()->bounds(), message.frame()));
}

TEST_F(SelectorsTest, TheMidiMappingPanelPushesTheBrowserOfMappingDocumentsInThePluginToo) {
    openSettings();
    panel<MidiMapping_SettingPanelView>().actionShowMidiMappingFileMng(nullptr);
    auto* browser = dynamic_cast<Drevik_PrstDocFileBrwsVwCtrlr*>(topOfStack());
    ASSERT_NE(browser, nullptr);
    EXPECT_EQ(browser->title(), "MIDI Mapping");
    // The browser is pushed on a stack whose navigation bar is showing, so it carries no close
    // button of its own.
    EXPECT_FALSE(browser->closeButton());
    EXPECT_FALSE(navigation->navigationBar().isTranslucent());
    EXPECT_FALSE(navigation->isNavigationBarHidden());
}

}  // namespace
}  // namespace Drevik
