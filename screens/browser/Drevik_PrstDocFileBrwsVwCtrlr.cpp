/*
 * Runs a screen that browses a library of preset documents and loads, marks and manages them. The
 * list shown is items_, a copy of the library's current folder, and table rows are indexes into
 * it; update() re-reads it and then brings buttons, table and selection into line. A tap goes to
 * the library as its selection, then opens a folder or loads a preset, while in Alt mode it only
 * marks rows for the commands. The library's single selection and the table's possibly several
 * selected rows are separate, and the handlers keep them in step.
 */
#include "screens/browser/Drevik_PrstDocFileBrwsVwCtrlr.hpp"

#include <stdexcept>

#include "controls/Drevik_CmndButton.hpp"
#include "controls/Drevik_Control_Container_View.hpp"
#include "controls/UIButton_Drevik.hpp"
#include "painter/Drevik_Painter.hpp"
#include "painter/UIColor_Drevik.hpp"
#include "platform/ui/NSLayoutConstraint.hpp"
#include "platform/ui/UIClassRegistry.hpp"
#include "platform/ui/UIFont.hpp"
#include "platform/ui/UILabel.hpp"
#include "plugin/Shared_Information.hpp"
#include "screens/browser/LocalizedFormat.hpp"
#include "screens/browser/PrivateTemporaryFolder.hpp"

namespace Drevik {

using namespace UIKit;

namespace {

// Sets image, enabled state and visibility together, so nothing of the other mode's look remains.
// Fn1, for instance, is hidden outside Alt mode, and the default for hidden brings it back when
// Alt mode starts. A button that is not connected is skipped.
void setUpButton(Drevik_CmndButton* button, const std::string& imageName, bool enabled, bool hidden = false) {
    if (button == nullptr) return;
    button->setImageName(imageName);
    button->setEnabled(enabled);
    button->setHidden(hidden);
}

NSIndexPath rowPath(std::size_t row) { return NSIndexPath::indexPathForRow(static_cast<NSInteger>(row), 0); }

}  // namespace

// The library comes as a plain pointer and is used for as long as the screen works, so it has to
// outlive the screen.
Drevik_PrstDocFileBrwsVwCtrlr::Drevik_PrstDocFileBrwsVwCtrlr(PresetDocFileManager* docFileManager, bool isPlugin,
                                                             bool closeButton)
    : UIViewController(kNibName, Shared_Information::frameworkBundle()),
      docFileManager_(docFileManager),
      isPlugin_(isPlugin),
      closeButton_(closeButton) {
    // Refusing null here lets the other methods use docFileManager_ without a check.
    if (docFileManager_ == nullptr) throw std::invalid_argument("the document browser needs a document library");
}

// The last pack's folder goes with the screen.
Drevik_PrstDocFileBrwsVwCtrlr::~Drevik_PrstDocFileBrwsVwCtrlr() = default;

// The strings are the names by which an interface file connects its outlets and actions, so
// renaming one here breaks the connection even though the code still compiles. The C++ member
// names may change freely.
void Drevik_PrstDocFileBrwsVwCtrlr::registerClass(UIClassRegistry& registry) {
    using Browser = Drevik_PrstDocFileBrwsVwCtrlr;
    registry.add<Browser>("Drevik_PrstDocFileBrwsVwCtrlr", "UIViewController")
        .outlet("tableView", &Browser::tableView_)
        .outlet("toolBar", &Browser::toolBar_)
        .outlet("btnDirectoryName", &Browser::btnDirectoryName_)
        .outlet("btnClose", &Browser::btnClose_)
        .outlet("btnGoBack", &Browser::btnGoBack_)
        .outlet("btnAlt", &Browser::btnAlt_)
        .outlet("btnFn1", &Browser::btnFn1_)
        .outlet("btnFn2", &Browser::btnFn2_)
        .outlet("btnFn3", &Browser::btnFn3_)
        .outlet("btnFn4", &Browser::btnFn4_)
        .outlet("btnFn5", &Browser::btnFn5_)
        .outlet("closeBtnLayout", &Browser::closeBtnLayout_)
        .action("actionFn1:", &Browser::actionFn1)
        .action("actionFn2:", &Browser::actionFn2)
        .action("actionFn3:", &Browser::actionFn3)
        .action("actionFn4:", &Browser::actionFn4)
        .action("actionFn5:", &Browser::actionFn5)
        .action("actionAlt:", &Browser::actionAlt)
        .action("actionClose:", &Browser::actionClose)
        .action("actionGoBack:", &Browser::actionGoBack)
        .action("actionRenameDirectory:", &Browser::actionRenameDirectory);
}

// The Alt button's selected state is itself the record of the mode; there is no separate flag to
// keep in step. Without the button the screen counts as not in Alt mode.
bool Drevik_PrstDocFileBrwsVwCtrlr::isAlt() const { return btnAlt() != nullptr && btnAlt()->isSelected(); }

// Gives an empty path while there is no pack folder, so callers have to test for that before using
// it.
boost::filesystem::path Drevik_PrstDocFileBrwsVwCtrlr::packFolder() const {
    return packFolder_ ? packFolder_->path() : boost::filesystem::path();
}

void Drevik_PrstDocFileBrwsVwCtrlr::viewDidLoad() {
    UIViewController::viewDidLoad();
    const Drevik_Painter& painter = Drevik_Painter::sharedInstance();
    if (UIView* bar = toolBar()) bar->setBackgroundColor(painter.popoverHeaderColor());
    // Hiding the button alone would leave its gap, so the layout constant goes to 0 as well.
    if (!closeButton_) {
        if (Drevik_CmndButton* close = btnClose()) close->setHidden(true);
        if (NSLayoutConstraint* room = closeBtnLayout()) room->setConstant(0);
    }
    // What Recall brings back: the state as it was when the screen opened.
    docFileManager_->backup();
    // Nothing has been loaded or initialised since the backup just made, so Recall starts
    // disabled.
    canRestore_ = false;
    if (UITableView* table = tableView()) table->setBackgroundColor(UIColor::whiteColor());
    // The name button is disabled whenever the current folder cannot be renamed, yet it still
    // serves as the title, so its disabled colour has to stay readable.
    if (UIButton* name = btnDirectoryName()) name->setTitleColor(UIColor::blackColor(), UIControlStateDisabled);
    // Has to come before the next line, which derives the table's multiple selection from the
    // button's state.
    if (Drevik_CmndButton* alt = btnAlt()) alt->setSelected(false);
    if (UITableView* table = tableView()) table->setAllowsMultipleSelection(isAlt());
    setTintColorToDecendants(*view(), painter.tintColor());
    update();
}

void Drevik_PrstDocFileBrwsVwCtrlr::viewDidDisappear(bool animated) {
    UIViewController::viewDidDisappear(animated);
    discardPack();
}

// items_ is replaced before reloadData because the table's row methods read it. The selection
// comes last, since reloading a table drops the selected rows.
void Drevik_PrstDocFileBrwsVwCtrlr::update() {
    items_ = docFileManager_->itemList(false);
    updateButtons();
    if (UITableView* table = tableView()) table->reloadData();
    selectTableRowByDocFileManagerSelection();
}

void Drevik_PrstDocFileBrwsVwCtrlr::selectTableRowByDocFileManagerSelection() {
    UITableView* table = tableView();
    if (table == nullptr) return;
    const Item selected = docFileManager_->selectedItem();
    // Without a selection in the library, a row still marked in the table is cleared, so the two
    // agree.
    if (!selected) {
        if (const auto row = table->indexPathForSelectedRow()) table->deselectRowAtIndexPath(*row, false);
        return;
    }
    // When the selected item is not in the folder shown, no row matches and the table is left as
    // it is.
    for (std::size_t row = 0; row < items_.size(); ++row) {
        if (items_[row] == selected) table->selectRowAtIndexPath(rowPath(row), true, UITableViewScrollPosition::Bottom);
    }
}

// Combines two sources: the number of marked rows comes from the table, the permissions from the
// library for its one selected item. Call it after either has changed.
void Drevik_PrstDocFileBrwsVwCtrlr::updateButtons() {
    PresetDocFileManager& library = *docFileManager_;
    const UITableView* table = tableView();
    const std::size_t selectedRows = table != nullptr ? table->indexPathsForSelectedRows().size() : 0;
    const std::string selected = library.selectedItem().name();

    if (Drevik_CmndButton* back = btnGoBack()) back->setEnabled(library.canChangeDirectoryToParentDirectory());
    if (UIButton* name = btnDirectoryName()) {
        name->setEnabled(library.canRenameCurrentDirectory());
        setTitleForAllState(*name, library.directoryName());
    }
    // Rename, Send and Duplicate need exactly one marked row, while Move and Delete accept
    // several. With three rows marked, the first three are disabled and the other two depend on
    // what the library allows for its selected item. The order of commands here has to match the
    // branches in the actionFn methods.
    if (isAlt()) {
        setUpButton(btnFn1(), "Rename", selectedRows == 1 && library.canRename(selected));
        setUpButton(btnFn2(), "Send", selectedRows == 1 && library.canPack(selected));
        setUpButton(btnFn3(), "Duplicate", selectedRows == 1 && library.canDuplicate(selected));
        setUpButton(btnFn4(), "Move", library.canMove(selected));
        setUpButton(btnFn5(), "Delete", library.canRemove(selected));
    } else {
        setUpButton(btnFn1(), "", false, true);
        setUpButton(btnFn2(), "NewFolder", library.canMakeDirectory());
        setUpButton(btnFn3(), "SaveFile", library.canSave());
        setUpButton(btnFn4(), "NewFile", true);
        // Both conditions count: something was loaded or initialised on this screen, and the
        // library is able to restore.
        setUpButton(btnFn5(), "Recall", canRestore_ && library.canRestore());
    }
}

// ---- Actions

void Drevik_PrstDocFileBrwsVwCtrlr::actionFn1(UIControl* /*sender*/) {
    // Fn1 has no command outside Alt mode, where updateButtons() hides it.
    if (isAlt()) commandRename();
}

void Drevik_PrstDocFileBrwsVwCtrlr::actionFn2(UIControl* sender) {
    if (isAlt()) {
        commandSend(sender);
    } else {
        commandNewFolder();
    }
}

void Drevik_PrstDocFileBrwsVwCtrlr::actionFn3(UIControl* /*sender*/) {
    if (isAlt()) {
        commandDuplicate();
    } else {
        commandSave();
    }
}

void Drevik_PrstDocFileBrwsVwCtrlr::actionFn4(UIControl* sender) {
    if (isAlt()) {
        commandMove(sender);
    } else {
        commandInitialize();
    }
}

void Drevik_PrstDocFileBrwsVwCtrlr::actionFn5(UIControl* /*sender*/) {
    if (isAlt()) {
        commandDelete();
    } else {
        commandRestore();
    }
}

void Drevik_PrstDocFileBrwsVwCtrlr::actionAlt(UIControl* /*sender*/) {
    Drevik_CmndButton* alt = btnAlt();
    UITableView* table = tableView();
    // Both are needed before anything is toggled; otherwise the mode could change without the
    // table's selection rule following it.
    if (alt == nullptr || table == nullptr) return;
    alt->setSelected(!alt->isSelected());
    table->setAllowsMultipleSelection(isAlt());
    // Leaving Alt mode drops the marks in the table and in the library alike, so no item stays
    // selected for a command that is no longer offered.
    if (!isAlt()) {
        for (const NSIndexPath& row : table->indexPathsForSelectedRows()) table->deselectRowAtIndexPath(row, false);
        docFileManager_->unselect();
    }
    // Entering Alt mode keeps the row of the library's selection (the document just loaded).
    selectTableRowByDocFileManagerSelection();
    // Runs after the selection is settled, because the buttons depend on the number of selected
    // rows.
    updateButtons();
}

void Drevik_PrstDocFileBrwsVwCtrlr::actionClose(UIControl* /*sender*/) { dismissViewControllerAnimated(true, {}); }

void Drevik_PrstDocFileBrwsVwCtrlr::actionGoBack(UIControl* /*sender*/) {
    // When the library does not move to the parent folder, the list on screen is still right and
    // is left alone.
    if (docFileManager_->changeDirectoryToParentDirectory()) update();
}

// ---- Commands without dialogs

void Drevik_PrstDocFileBrwsVwCtrlr::commandInitialize() {
    docFileManager_->initialize();
    // Set before update(), which reads it to enable Recall.
    canRestore_ = true;
    update();
}

void Drevik_PrstDocFileBrwsVwCtrlr::commandRestore() {
    docFileManager_->restore();
    // The state is back to what it was at the backup, so Recall goes off until the next load or
    // initialisation.
    canRestore_ = false;
    update();
}

// ---- The table

NSInteger Drevik_PrstDocFileBrwsVwCtrlr::numberOfRowsInSection(UITableView& /*tableView*/, NSInteger /*section*/) {
    return static_cast<NSInteger>(items_.size());
}

std::shared_ptr<UITableViewCell> Drevik_PrstDocFileBrwsVwCtrlr::cellForRowAtIndexPath(UITableView& table,
                                                                                      const NSIndexPath& indexPath) {
    // Guards against a row that no longer fits items_; such a row gets no cell.
    if (indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= items_.size()) return nullptr;
    std::shared_ptr<UITableViewCell> cell = table.dequeueReusableCellWithIdentifier(kCellIdentifier);
    // The font is the same for every row, so it is set once, when the cell is made, and survives
    // reuse.
    if (!cell) {
        cell = std::make_shared<UITableViewCell>(UITableViewCellStyle::Default, kCellIdentifier);
        cell->textLabel()->setFont(UIFont::systemFontOfSize(UIFont::systemFontSize()));
    }
    const Item& item = items_[static_cast<std::size_t>(indexPath.row)];
    UILabel& label = *cell->textLabel();
    // A reused cell still carries the look of its former row, so each branch sets colour,
    // accessory and text. Leaving one out would, for example, keep a folder's arrow on a preset.
    if (item.isDirectory()) {
        label.setTextColor(UIColor_Drevik::drevikDarkBlueColor());
        cell->setAccessoryType(UITableViewCellAccessoryType::DisclosureIndicator);
        label.setText(item.name());
    } else if (item.isPreset()) {
        label.setTextColor(UIColor::blackColor());
        cell->setAccessoryType(UITableViewCellAccessoryType::None);
        label.setText(item.stem());
    } else {
        // Neither folder nor preset: shown in light gray, and a tap outside Alt mode selects it
        // without opening or loading anything.
        label.setTextColor(UIColor_Drevik::drevikLightGrayColor());
        cell->setAccessoryType(UITableViewCellAccessoryType::None);
        label.setText(item.name());
    }
    return cell;
}

bool Drevik_PrstDocFileBrwsVwCtrlr::canEditRowAtIndexPath(UITableView& /*tableView*/, const NSIndexPath& indexPath) {
    return indexPath.row >= 0 && static_cast<std::size_t>(indexPath.row) < items_.size() &&
           items_[static_cast<std::size_t>(indexPath.row)].canRemove();
}

void Drevik_PrstDocFileBrwsVwCtrlr::commitEditingStyle(UITableView& /*tableView*/, UITableViewCellEditingStyle style,
                                                       const NSIndexPath& indexPath) {
    if (style != UITableViewCellEditingStyle::Delete) return;
    if (indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= items_.size()) return;
    // Passes a list of one item on for confirmation; items_ is not touched here, so the row stays
    // for now.
    confirmDeletion({items_[static_cast<std::size_t>(indexPath.row)]});
}

void Drevik_PrstDocFileBrwsVwCtrlr::didSelectRowAtIndexPath(UITableView& table, const NSIndexPath& indexPath) {
    if (indexPath.row < 0 || static_cast<std::size_t>(indexPath.row) >= items_.size()) return;
    // A copy: entering a folder lists anew.
    const Item item = items_[static_cast<std::size_t>(indexPath.row)];
    // Comes first because load() below is given no item and relies on the library's selection.
    docFileManager_->select(item);
    if (isAlt()) {
        updateButtons();
        return;
    }
    // Outside Alt mode a tap acts at once: a folder is entered, a preset is loaded.
    if (item.isDirectory()) {
        // A folder by its name on disk (a stem has tabs and line breaks trimmed), a root by its name.
        const std::string name = item.path().empty() ? item.stem() : item.path().filename().string();
        docFileManager_->changeDirectoryToSubDirectory(name);
        // Brings the top of the list into view.
        table.selectRowAtIndexPath(rowPath(0), false, UITableViewScrollPosition::Bottom);
        // Only here does items_ change to the new folder. Until then the table holds the old list,
        // which has at least the tapped row, so the row 0 used above exists.
        update();
    } else if (item.isPreset()) {
        // The list is unchanged by a load, so refreshing the buttons is enough. A failed load
        // leaves canRestore_ as it was, so an earlier successful load can still be recalled.
        if (docFileManager_->load()) {
            canRestore_ = true;
        } else {
            alertDocFileManagerErrorMessage(localizedFormat("'%@' could not be loaded.", {item.stem()}));
        }
        updateButtons();
    }
}

void Drevik_PrstDocFileBrwsVwCtrlr::didDeselectRowAtIndexPath(UITableView& table, const NSIndexPath& /*indexPath*/) {
    // Outside Alt mode the library's selection is set by the next tap, so there is nothing to
    // adjust.
    if (!isAlt()) return;
    const std::vector<NSIndexPath> rows = table.indexPathsForSelectedRows();
    if (rows.empty()) {
        docFileManager_->unselect();
    } else if (rows.size() == 1 && static_cast<std::size_t>(rows.front().row) < items_.size()) {
        // The item just unmarked may have been the library's selection. With rows 2 and 5 marked
        // and 5 tapped off, the library is moved to row 2, so the single-item commands ask about
        // the row still marked.
        docFileManager_->select(items_[static_cast<std::size_t>(rows.front().row)]);
    }
    // With two or more left the library keeps the row selected last.
    updateButtons();
}

// Returns copies, which stay valid when update() replaces items_. The result is empty without a
// table or marked rows, and rows outside items_ are skipped.
std::vector<Drevik_PrstDocFileBrwsVwCtrlr::Item> Drevik_PrstDocFileBrwsVwCtrlr::selectedRowItems() const {
    std::vector<Item> selected;
    if (const UITableView* table = tableView()) {
        for (const NSIndexPath& row : table->indexPathsForSelectedRows()) {
            if (row.row >= 0 && static_cast<std::size_t>(row.row) < items_.size()) {
                selected.push_back(items_[static_cast<std::size_t>(row.row)]);
            }
        }
    }
    return selected;
}

// ---- The sharing controller's preview

UIViewController* Drevik_PrstDocFileBrwsVwCtrlr::documentInteractionControllerViewControllerForPreview(
    UIDocumentInteractionController& /*controller*/) {
    return this;
}

UIView* Drevik_PrstDocFileBrwsVwCtrlr::documentInteractionControllerViewForPreview(
    UIDocumentInteractionController& /*controller*/) {
    // Asks only for a view that is already loaded, so a preview request does not cause loading;
    // the result is null before that.
    return viewIfLoaded().get();
}

CGRect Drevik_PrstDocFileBrwsVwCtrlr::documentInteractionControllerRectForPreview(
    UIDocumentInteractionController& /*controller*/) {
    return isViewLoaded() ? viewIfLoaded()->frame() : CGRectZero;
}

}  // namespace Drevik
