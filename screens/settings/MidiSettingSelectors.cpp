/*
 * Lets the user choose the tempo source and switch MIDI input ports on and off, and opens the
 * Bluetooth device and MIDI mapping browsers. The panels bind action names to methods in
 * registerClass, and those methods push the next screen. Both lists hold the core weakly and lock
 * it at each use, so they do nothing to the engine once it is gone. The tempo list writes a choice
 * straight to the settings and draws its check from the audio I/O. The port list draws from its
 * own copies, passes each tap to the audio I/O at once and saves when it is destroyed.
 */
#include "screens/settings/MidiSettingSelectors.hpp"

#include "engine/iAudioEngine.hpp"
#include "platform/foundation/NSLocalizedString.hpp"
#include "platform/ui/CABTMIDICentralViewController.hpp"
#include "platform/ui/UIClassRegistry.hpp"
#include "platform/ui/UIControl.hpp"
#include "platform/ui/UIFont.hpp"
#include "platform/ui/UILabel.hpp"
#include "platform/ui/UINavigationController.hpp"
#include "plugin/Drevik_Core.hpp"
#include "screens/browser/Drevik_PrstDocFileBrwsVwCtrlr.hpp"
#include "screens/Drevik_MainViewController.hpp"
#include "screens/settings/Drevik_SettingsVwCtrlr.hpp"

namespace Drevik {

using namespace UIKit;

namespace {

using Foundation::NSLocalizedString;

// Rows count from 0, so this equals no row and leaves the whole list unchecked.
constexpr int NO_ROW = -1;

// The row of the method the audio I/O uses: 1 and 2 their own, 3 none (there is no such row), any
// other the first.
int checkedSyncMethodRow(SyncMethod method) {
    switch (static_cast<int>(method)) {
        case 1:
            return 1;
        case 2:
            return 2;
        case 3:
            return NO_ROW;
        default:
            return 0;
    }
}

// A reused cell still carries what it last showed, and just the font is set here. Callers must
// therefore set the text and the accessory each time, the None accessory included.
std::shared_ptr<UITableViewCell> plainCell(UITableView& tableView, const char* identifier, CGFloat fontSize) {
    std::shared_ptr<UITableViewCell> cell = tableView.dequeueReusableCellWithIdentifier(identifier);
    if (!cell) cell = std::make_shared<UITableViewCell>(UITableViewCellStyle::Default, identifier);
    cell->textLabel()->setFont(UIFont::systemFontOfSize(fontSize));
    return cell;
}

}  // namespace

// A name's index is both its row in the list and the number stored for it, so a new order would
// change what saved settings mean.
const std::vector<std::string>& syncMethodNames() {
    static const std::vector<std::string> names{"Internal", "MIDI", "Inter-App Audio"};
    return names;
}

// The range check comes before the indexing, so a stored 7 gives "Internal" instead of reading
// past the end. The reference points into the static list and stays valid.
const std::string& syncMethodName(unsigned long method) {
    const std::vector<std::string>& names = syncMethodNames();
    return method == 1 || method == 2 ? names[method] : names[0];
}

// ---- Sync method

SyncMethodSelector_VwCtrlr::SyncMethodSelector_VwCtrlr(const std::shared_ptr<Drevik_Core>& core) : core_(core) {}

void SyncMethodSelector_VwCtrlr::viewDidLoad() {
    UITableViewController::viewDidLoad();
    setTitle(NSLocalizedString(kTitle));
}

NSInteger SyncMethodSelector_VwCtrlr::numberOfRowsInSection(UITableView& /*tableView*/, NSInteger /*section*/) {
    return static_cast<NSInteger>(syncMethodNames().size());
}

std::shared_ptr<UITableViewCell> SyncMethodSelector_VwCtrlr::cellForRowAtIndexPath(UITableView& tableView,
                                                                                   const NSIndexPath& indexPath) {
    std::shared_ptr<UITableViewCell> cell = plainCell(tableView, kCellIdentifier, kFontSize);
    cell->textLabel()->setText(NSLocalizedString(syncMethodNames()[static_cast<std::size_t>(indexPath.row)]));
    const std::shared_ptr<Drevik_Core> core = this->core();
    const iAudioIO* audioIO = core ? core->audioEngine()->audioIO() : nullptr;
    // The check follows what the audio I/O reports, not the stored setting. Without a core or an
    // audio I/O no row is checked, and method 3 gives -1, which matches none.
    const bool checked = audioIO != nullptr && checkedSyncMethodRow(audioIO->syncMethod()) == indexPath.row;
    cell->setAccessoryType(checked ? UITableViewCellAccessoryType::Checkmark : UITableViewCellAccessoryType::None);
    return cell;
}

void SyncMethodSelector_VwCtrlr::didSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) {
    if (const std::shared_ptr<Drevik_Core> core = this->core()) {
        const auto row = static_cast<unsigned long>(indexPath.row);
        // The row number is the stored value; anything but 1 and 2 is stored as 0.
        core->settings()->setSyncMethod(row == 1 || row == 2 ? row : 0);
    }
    // The check has to leave one row and appear on another, so all visible cells are asked for
    // again and read the audio I/O's method anew.
    tableView.reloadData();
}

// ---- MIDI input ports

MidiPortSelectorVwCtrlr::MidiPortSelectorVwCtrlr(const std::shared_ptr<Drevik_Core>& core) : core_(core) {}

// Ends the observation and then stores the ports that are off. Both need the core; if it went
// first, nothing is removed or stored.
MidiPortSelectorVwCtrlr::~MidiPortSelectorVwCtrlr() {
    const std::shared_ptr<Drevik_Core> core = this->core();
    if (!core) return;
    // The observer is registered by plain pointer, so it has to be taken out before this object is
    // gone. A list whose view was never loaded was never registered and skips this.
    if (observing_) core->removeAudioEngineObserver(this);
    const iAudioIO_for_App* audioIO = appAudioIO();
    // Returning here leaves the stored ports as they were, where going on would replace them with
    // an empty list.
    if (audioIO == nullptr) return;
    // From the audio I/O's table as it is now, not from the rows.
    std::vector<Drevik_Settings::NSInteger> unused;
    for (const auto& [key, port] : audioIO->midiInPortSettings()) {
        if (!port.used) unused.push_back(port.portNumber);
    }
    // When every port is on, the list passed is empty, so ports that were switched on again do not
    // stay stored as unused.
    core->settings()->setUnusedMidiInPorts(unused);
}

// Looks the audio I/O up at each call, so a replaced one is noticed. The cast gives null for an
// audio I/O of another kind. The pointer is borrowed and the core is held just during the call, so
// callers use it at once and do not keep it.
iAudioIO_for_App* MidiPortSelectorVwCtrlr::appAudioIO() const {
    const std::shared_ptr<Drevik_Core> core = this->core();
    return core ? dynamic_cast<iAudioIO_for_App*>(core->audioEngine()->audioIO()) : nullptr;
}

void MidiPortSelectorVwCtrlr::viewDidLoad() {
    UITableViewController::viewDidLoad();
    setTitle(NSLocalizedString(kTitle));
    if (const std::shared_ptr<Drevik_Core> core = this->core()) {
        core->addAudioEngineObserver(this);
        observing_ = true;
    }
    // Read after registering, so no port change can fall between the first rows and the first
    // notification.
    prepareData();
}

void MidiPortSelectorVwCtrlr::receiveAudioEngineNotificationWithID(int notificationID, int /*param*/) {
    if (notificationID != static_cast<int>(iAudioEngine::NotificationID::MIDI_PORTS_CHANGED)) return;
    // The rows are refreshed before the reload, because the row count and the cells both come from
    // ports_.
    prepareData();
    tableView().reloadData();
}

void MidiPortSelectorVwCtrlr::prepareData() {
    const iAudioIO_for_App* audioIO = appAudioIO();
    // Leaves before the clear: rows read earlier stay, and a list that never read any stays empty.
    if (audioIO == nullptr) return;
    ports_.clear();
    for (const auto& [key, port] : audioIO->midiInPortSettings()) ports_.push_back(port);
}

NSInteger MidiPortSelectorVwCtrlr::numberOfRowsInSection(UITableView& /*tableView*/, NSInteger /*section*/) {
    return static_cast<NSInteger>(ports_.size());
}

std::shared_ptr<UITableViewCell> MidiPortSelectorVwCtrlr::cellForRowAtIndexPath(UITableView& tableView,
                                                                                const NSIndexPath& indexPath) {
    std::shared_ptr<UITableViewCell> cell = plainCell(tableView, kCellIdentifier, kFontSize);
    // at() throws for a row past the copies instead of reading beyond them.
    const MidiPortSetting& port = ports_.at(static_cast<std::size_t>(indexPath.row));
    cell->textLabel()->setText(port.name);
    cell->setAccessoryType(port.used ? UITableViewCellAccessoryType::Checkmark : UITableViewCellAccessoryType::None);
    return cell;
}

void MidiPortSelectorVwCtrlr::didSelectRowAtIndexPath(UITableView& tableView, const NSIndexPath& indexPath) {
    // A tap on a row that the last refresh removed is ignored.
    if (indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= ports_.size()) return;
    MidiPortSetting& port = ports_[static_cast<std::size_t>(indexPath.row)];
    port.used = !port.used;
    // The copy and the audio I/O must change together: the cells draw from the copy, but the
    // destructor saves from the audio I/O's table.
    if (iAudioIO_for_App* audioIO = appAudioIO()) audioIO->setMidiInPortUsed(port.portNumber, port.used);
    tableView.reloadData();
}

// ---- Panels

void UnusedMidiInPorts_SettingPanelView::registerClass(UIClassRegistry& registry) {
    // These names are plain strings, so the compiler cannot notice one that differs from the name
    // looked up. That goes for the spelling "InPors" too.
    registry.add<UnusedMidiInPorts_SettingPanelView>("UnusedMidiInPorts_SettingPanelView", "Drevik_SettingPanelView")
        .action("actionShowMidiInPorsList:", &UnusedMidiInPorts_SettingPanelView::actionShowMidiInPorsList);
}

void UnusedMidiInPorts_SettingPanelView::actionShowMidiInPorsList(UIControl* /*sender*/) {
    pushSubViewController(std::make_shared<MidiPortSelectorVwCtrlr>(core()));
}

void BluetoothMidiDevices_SettingPanelView::registerClass(UIClassRegistry& registry) {
    registry
        .add<BluetoothMidiDevices_SettingPanelView>("BluetoothMidiDevices_SettingPanelView", "Drevik_SettingPanelView")
        .action("actionShowBluetoothMidiDevices:",
                &BluetoothMidiDevices_SettingPanelView::actionShowBluetoothMidiDevices);
}

void BluetoothMidiDevices_SettingPanelView::actionShowBluetoothMidiDevices(UIControl* /*sender*/) {
    pushSubViewController(std::make_shared<CABTMIDICentralViewController>());
}

void MidiMapping_SettingPanelView::registerClass(UIClassRegistry& registry) {
    registry.add<MidiMapping_SettingPanelView>("MidiMapping_SettingPanelView", "Drevik_SettingPanelView")
        .action("actionShowMidiMappingFileMng:", &MidiMapping_SettingPanelView::actionShowMidiMappingFileMng);
}

// Goes from the panel to its settings screen, on to that screen's navigation controller, and lets
// the main screen push the browser there. If a link is absent, or the main view controller is of
// another class, the tap does nothing.
void MidiMapping_SettingPanelView::actionShowMidiMappingFileMng(UIControl* /*sender*/) {
    const std::shared_ptr<Drevik_Core> core = this->core();
    Drevik_SettingsVwCtrlr* owner = ownerSettingVwCtrlr();
    UINavigationController* navigation = owner != nullptr ? owner->navigationController() : nullptr;
    if (!core || navigation == nullptr) return;
    const auto mainScreen = std::dynamic_pointer_cast<Drevik_MainViewController>(core->mainViewController());
    if (!mainScreen) return;
    if (const auto browser = mainScreen->pushMidiMappingPresetFileBrowser(*navigation)) {
        // Keeps the browser's content from reaching under an opaque navigation bar.
        browser->setExtendedLayoutIncludesOpaqueBars(false);
    }
}

}  // namespace Drevik
