#ifndef DREVIK_SCREENS_SETTINGS_MIDISETTINGSELECTORS_HPP
#define DREVIK_SCREENS_SETTINGS_MIDISETTINGSELECTORS_HPP

#include <memory>
#include <string>
#include <vector>

#include "engine/iAudioIO_for_App.hpp"
#include "platform/ui/UITableViewController.hpp"
#include "plugin/ObserverProtocols.hpp"
#include "screens/settings/Drevik_SettingPanelView.hpp"

namespace Drevik {

class Drevik_Core;

// The tempo sources by the value of the setting "syncMethod": "Internal", "MIDI",
// "Inter-App Audio". Made once for the process.
const std::vector<std::string>& syncMethodNames();
// The name shown for a stored method: 1 and 2 their own, any other value "Internal".
const std::string& syncMethodName(unsigned long method);

// The list of tempo sources, pushed by the sync-method panel: the one the engine's audio I/O uses
// now is checked (a plug-in's is always the host's); choosing a row stores it in the settings and
// the list stays open. It holds its core weakly. Main thread only.
class SyncMethodSelector_VwCtrlr : public UIKit::UITableViewController {
public:
    static constexpr const char* kTitle = "Sync Method";
    static constexpr const char* kCellIdentifier = "Cell";
    static constexpr UIKit::CGFloat kFontSize = 15.0;

    explicit SyncMethodSelector_VwCtrlr(const std::shared_ptr<Drevik_Core>& core);

    std::shared_ptr<Drevik_Core> core() const { return core_.lock(); }

    void viewDidLoad() override;
    UIKit::NSInteger numberOfRowsInSection(UIKit::UITableView& tableView, UIKit::NSInteger section) override;
    std::shared_ptr<UIKit::UITableViewCell> cellForRowAtIndexPath(UIKit::UITableView& tableView,
                                                                  const UIKit::NSIndexPath& indexPath) override;
    void didSelectRowAtIndexPath(UIKit::UITableView& tableView, const UIKit::NSIndexPath& indexPath) override;

private:
    std::weak_ptr<Drevik_Core> core_;
};

// The MIDI input ports of a standalone application's audio I/O, each switched on (checked) or off
// by a tap. Its rows are the audio I/O's table as it was when the list loaded and at each word
// that the ports changed (notification 1001). When the list goes, the ports then switched off are
// stored in the settings ("unusedMidiInPorts"). With any other audio I/O (always in a plug-in) the
// list is empty and nothing is stored. Main thread only.
class MidiPortSelectorVwCtrlr : public UIKit::UITableViewController, public Drevik_AudioEngine_Observer {
public:
    static constexpr const char* kTitle = "MIDI Input Ports";
    static constexpr const char* kCellIdentifier = "Cell";
    static constexpr UIKit::CGFloat kFontSize = 15.0;

    explicit MidiPortSelectorVwCtrlr(const std::shared_ptr<Drevik_Core>& core);
    ~MidiPortSelectorVwCtrlr() override;

    std::shared_ptr<Drevik_Core> core() const { return core_.lock(); }
    const std::vector<MidiPortSetting>& ports() const { return ports_; }

    void viewDidLoad() override;
    void receiveAudioEngineNotificationWithID(int notificationID, int param) override;
    // The rows from the audio I/O's table, when it is a standalone one.
    void prepareData();

    UIKit::NSInteger numberOfRowsInSection(UIKit::UITableView& tableView, UIKit::NSInteger section) override;
    std::shared_ptr<UIKit::UITableViewCell> cellForRowAtIndexPath(UIKit::UITableView& tableView,
                                                                  const UIKit::NSIndexPath& indexPath) override;
    void didSelectRowAtIndexPath(UIKit::UITableView& tableView, const UIKit::NSIndexPath& indexPath) override;

private:
    // The engine's audio I/O when it is a standalone application's.
    iAudioIO_for_App* appAudioIO() const;

    std::weak_ptr<Drevik_Core> core_;
    std::vector<MidiPortSetting> ports_;
    bool observing_ = false;
};

// Pushes the MIDI input port list.
class UnusedMidiInPorts_SettingPanelView : public Drevik_SettingPanelView {
public:
    using Drevik_SettingPanelView::Drevik_SettingPanelView;
    static void registerClass(UIKit::UIClassRegistry& registry);
    void actionShowMidiInPorsList(UIKit::UIControl* sender);
};

// Pushes the platform's browser of Bluetooth MIDI devices.
class BluetoothMidiDevices_SettingPanelView : public Drevik_SettingPanelView {
public:
    using Drevik_SettingPanelView::Drevik_SettingPanelView;
    static void registerClass(UIKit::UIClassRegistry& registry);
    void actionShowBluetoothMidiDevices(UIKit::UIControl* sender);
};

// Pushes the document browser of MIDI mappings, through the main screen's opener.
class MidiMapping_SettingPanelView : public Drevik_SettingPanelView {
public:
    using Drevik_SettingPanelView::Drevik_SettingPanelView;
    static void registerClass(UIKit::UIClassRegistry& registry);
    void actionShowMidiMappingFileMng(UIKit::UIControl* sender);
};

}  // namespace Drevik

#endif
