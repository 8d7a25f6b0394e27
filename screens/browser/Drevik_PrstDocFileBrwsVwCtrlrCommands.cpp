// The browser's commands that ask the user something or can fail: save, rename, new folder, the
// folder's rename, duplicate, move, delete and send.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <string>

#include "controls/Drevik_Alert.hpp"
#include "engine/FileManager.hpp"
#include "engine/Filesystem.hpp"
#include "platform/foundation/NSLocalizedString.hpp"
#include "platform/ui/UIAlertController.hpp"
#include "platform/ui/UIButton.hpp"
#include "platform/ui/UIPopoverPresentationController.hpp"
#include "screens/browser/Drevik_PrstDocFileBrwsVwCtrlr.hpp"
#include "screens/browser/LocalizedFormat.hpp"
#include "screens/browser/PrivateTemporaryFolder.hpp"

namespace Drevik {

using namespace UIKit;
using boost::filesystem::path;
using Foundation::NSLocalizedString;

namespace {

using Browser = Drevik_PrstDocFileBrwsVwCtrlr;

// Runs the browser's file commands from the user's tap through a dialog to the disk and back to
// the table. The naming commands share one prompt: the typed text is checked, a small callback
// makes the library call, and its result ends in a fresh list or an alert. Move and Delete copy
// the affected items before asking, so the answer acts on what the user was shown even if the
// selection has changed since. Duplicate and Move change the disk through filesystem calls, the
// other commands through the library. Dialog callbacks hold the screen weakly, since it may be
// gone when the user answers.
const std::string PACK_SUFFIX = "_pack";
// The highest number a duplicate's name counts to.
constexpr int LAST_COPY_NUMBER = 99;

// Works byte by byte. The lambda takes an unsigned char because std::tolower is undefined for
// negative values, which a plain char can hold for bytes above 127.
std::string lowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The first name beside the original that nothing has yet: "Bass (COPY).ext", then
// "Bass (COPY 0).ext" to "Bass (COPY 99).ext"; none when all are taken. A folder has no extension.
std::optional<path> freeDuplicatePath(const path& original, bool isDirectory) {
    const std::string fileName = original.filename().string();
    // The last dot splits the name, so "Bass.v2.ext" gives "Bass.v2" and ".ext". A folder skips
    // the search, so "Set.1" becomes "Set.1 (COPY)" and not "Set (COPY).1".
    const std::size_t dot = isDirectory ? std::string::npos : fileName.rfind('.');
    // A dot at position 0 starts a hidden file's name and not an extension, so ".ext" is kept
    // whole as the stem.
    const bool hasExtension = dot != std::string::npos && dot > 0;
    const std::string stem = hasExtension ? fileName.substr(0, dot) : fileName;
    const std::string extension = hasExtension ? fileName.substr(dot) : std::string();
    const path folder = original.parent_path();
    // The count starts at -1, which stands for the copy without a number; with 0 to 99 after it,
    // that makes 101 names to try.
    for (int number = -1; number <= LAST_COPY_NUMBER; ++number) {
        const std::string copy = number < 0 ? " (COPY)" : " (COPY " + std::to_string(number) + ")";
        const path candidate = folder / (stem + copy + extension);
        if (!filesystem::exists(candidate)) return candidate;
    }
    return std::nullopt;
}

// Whether no item is the destination, holds it, or lies in it already.
bool canMoveItemsTo(const std::vector<Browser::Item>& items, const path& destination) {
    // One unsuitable item is enough to refuse the destination, and an empty list gives true. An
    // item without a path is refused first. The descendant test keeps a folder from being moved
    // into its own subtree, and the parent test rules out a move that would change nothing.
    return std::none_of(items.begin(), items.end(), [&](const Browser::Item& item) {
        return item.path().empty() || filesystem::isDescendant(destination, item.path()) ||
               filesystem::isParent(destination, item.path());
    });
}

// What the user reads about a name that was refused.
std::string invalidNameMessage(TypedName::Fault fault) {
    // There is no default label, so a compiler that checks enum switches can point out a newly
    // added fault that has no message here. NONE falls through to the empty string, and
    // alertInvalidName filters it out beforehand.
    switch (fault) {
        case TypedName::Fault::EMPTY:
            return NSLocalizedString("Enter a name.");
        case TypedName::Fault::CONTROL_CHARACTER:
            return NSLocalizedString("A name cannot hold line breaks, tabs or other control characters.");
        case TypedName::Fault::INVALID_CHARACTER:
            return localizedFormat("%@\n%s", {NSLocalizedString("These characters cannot be used in a folder name.\n"),
                                              FileManager::invalidCharactersForPath()});
        case TypedName::Fault::DOT_NAME:
            return NSLocalizedString("'.' and '..' cannot be used as names.");
        case TypedName::Fault::LEADING_DOT:
            return NSLocalizedString("A name cannot begin with a dot.");
        case TypedName::Fault::TOO_LONG:
            return NSLocalizedString("The name is too long.");
        case TypedName::Fault::NONE:
            break;
    }
    return {};
}

// Puts one name on each line: A and B give 'A', a line break, then 'B'. The text is empty only
// before the first name, since even an empty name adds its two quotes.
std::string quotedNames(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "'" : "\n'") + name + "'";
    return text;
}

}  // namespace

// Gets the document extension's length from the pack extension, which is taken to be the same text
// with PACK_SUFFIX after it. For "abc_pack" that is 8 - 5 = 3, plus 1 for the dot, so 4.
std::size_t Drevik_PrstDocFileBrwsVwCtrlr::documentSuffixLength() const {
    const std::string pack = docFileManager_->pack_file_extension();
    // The size test keeps the unsigned subtraction from wrapping to a huge number when the pack
    // extension is shorter than the suffix; the extension then counts as 0 and the result is 1.
    const std::size_t extension = pack.size() >= PACK_SUFFIX.size() ? pack.size() - PACK_SUFFIX.size() : 0;
    return 1 + extension;
}

// The alert is already on its way when this returns none, so a caller just stops. The suffix
// length goes into the check because the length limit applies to the whole file name, including
// what is appended later.
std::optional<std::string> Drevik_PrstDocFileBrwsVwCtrlr::acceptedName(const std::string& typed,
                                                                       std::size_t suffixLength) {
    const TypedName checked = TypedName::check(typed, suffixLength);
    if (!checked) {
        alertInvalidName(checked.fault);
        return std::nullopt;
    }
    // Callers go on with the checked name, not with the raw text from the field.
    return checked.name;
}

// The callback gets the browser as an argument, so the callers' lambdas need no capture of the
// screen and cannot outlive it by accident. After a refused name the callback is not run and the
// prompt is not opened again.
void Drevik_PrstDocFileBrwsVwCtrlr::promptForName(const std::string& title, const std::string& message,
                                                  const std::string& defaultText, std::size_t suffixLength,
                                                  std::function<void(Browser&, const std::string&)> withName) {
    // The alert's handler runs later, perhaps after the screen has closed; the weak reference then
    // yields null and the answer is dropped.
    const Weak<Browser> self(this);
    Drevik_Alert::showTextInputAlertWithTitle(
        title, message, defaultText,
        [self, suffixLength, withName = std::move(withName)](const std::string& text) {
            Browser* browser = self.get();
            if (browser == nullptr) return;
            if (const std::optional<std::string> name = browser->acceptedName(text, suffixLength)) {
                withName(*browser, *name);
            }
        },
        {}, this);
}

// Must directly follow the library call whose result it gets, because the failure branch reads the
// library's last error message. A failure leaves the table as it was.
void Drevik_PrstDocFileBrwsVwCtrlr::finishFileOperation(bool succeeded) {
    if (succeeded) {
        update();
    } else {
        alertDocFileManagerErrorMessage();
    }
}

// ---- Save

void Drevik_PrstDocFileBrwsVwCtrlr::commandSave() {
    // The field starts with the library's current preset name. An accepted name that already
    // exists takes a detour through saveConfirmSameName; any other is saved at once. Both ways end
    // in saveWithName.
    promptForName(NSLocalizedString("Save"),
                  localizedFormat("Enter a name for the %@ data.", {lowerCase(docFileManager_->name())}),
                  docFileManager_->presetName(), documentSuffixLength(), [](Browser& browser, const std::string& name) {
                      if (browser.docFileManager()->fileExistCheckForSaving(name)) {
                          browser.saveConfirmSameName(name);
                      } else {
                          browser.saveWithName(name);
                      }
                  });
}

// The name is copied into the handler, so a yes saves under exactly the name shown in the
// question. Declining writes nothing.
void Drevik_PrstDocFileBrwsVwCtrlr::saveConfirmSameName(const std::string& name) {
    const Weak<Browser> self(this);
    Drevik_Alert::showAlertWithTitle(
        NSLocalizedString("Confirmation"),
        localizedFormat("'%@' already exists. Are you sure you want to overwrite it?", {name}),
        [self, name] {
            if (Browser* browser = self.get()) browser->saveWithName(name);
        },
        {}, this);
}

void Drevik_PrstDocFileBrwsVwCtrlr::saveWithName(const std::string& name) {
    finishFileOperation(docFileManager_->save(name));
}

// ---- Rename, new folder, the folder's rename

void Drevik_PrstDocFileBrwsVwCtrlr::commandRename() {
    // The item read here fills the texts and picks the suffix length; the library gets just the
    // new name when the user confirms.
    const Item selected = docFileManager_->selectedItem();
    if (!selected) return;
    const std::string oldName = selected.stem();
    promptForName(localizedFormat("Rename '%@'", {oldName}),
                  localizedFormat("Enter a new name for the '%@'.", {oldName}), oldName,
                  selected.isPreset() ? documentSuffixLength() : 0, [](Browser& browser, const std::string& name) {
                      browser.finishFileOperation(browser.docFileManager()->rename(name));
                  });
}

void Drevik_PrstDocFileBrwsVwCtrlr::commandNewFolder() {
    promptForName(NSLocalizedString("New Folder"), NSLocalizedString("Enter a name for the folder."), "", 0,
                  [](Browser& browser, const std::string& name) {
                      browser.finishFileOperation(browser.docFileManager()->makeDirectory(name));
                  });
}

void Drevik_PrstDocFileBrwsVwCtrlr::actionRenameDirectory(UIControl* /*sender*/) {
    const UIButton* button = btnDirectoryName();
    // The title the user tapped is the name offered for editing; the library's directory name
    // stands in when the button is not connected.
    const std::string oldName = button != nullptr ? button->currentTitle() : docFileManager_->directoryName();
    promptForName(localizedFormat("Rename '%@'", {oldName}),
                  localizedFormat("Enter a new name for the '%@'.", {oldName}), oldName, 0,
                  [](Browser& browser, const std::string& name) {
                      browser.finishFileOperation(browser.docFileManager()->renameCurrentDirectory(name));
                  });
}

// ---- Duplicate

void Drevik_PrstDocFileBrwsVwCtrlr::commandDuplicate() {
    const Item selected = docFileManager_->selectedItem();
    if (selected.path().empty()) return;
    const std::optional<path> copy = freeDuplicatePath(selected.path(), selected.isDirectory());
    // The test of the optional comes first, so it is not dereferenced when every copy name is
    // taken; that case is reported like a failed copy.
    const bool copied = copy && filesystem::copyFile(selected.path(), *copy);
    // The list is read anew after a failure too, so it shows whatever the attempt left on the
    // disk. The alert has its own text because the copy did not go through the library.
    update();
    if (!copied) showError(NSLocalizedString("Failed to duplicate file (or directory)."));
}

// ---- Move

void Drevik_PrstDocFileBrwsVwCtrlr::commandMove(UIView* sender) {
    // The rows as they are now, which the sheet's choice moves.
    const std::vector<Item> moving = selectedRowItems();
    const auto sheet = UIAlertController::alertControllerWithTitle("Move", "Please select the destination folder.",
                                                                   UIAlertControllerStyle::ActionSheet);
    bool anyDestination = false;
    const Weak<Browser> self(this);
    // Builds one action for each folder in the tree. Unsuitable folders stay in the sheet but are
    // disabled, so the tree keeps its shape.
    for (const FileManager::directory_tree_item& entry : docFileManager_->directoryListUnderUserDirectory()) {
        const path destination = entry.directory;
        // The title starts with one tab per level, so a folder at depth 2 is set in by two tabs.
        // The handler owns copies of the rows and the destination, as the locals are gone when it
        // runs.
        const auto action =
            UIAlertAction::actionWithTitle(std::string(entry.depth, '\t') + destination.filename().string(),
                                           UIAlertActionStyle::Default, [self, moving, destination](UIAlertAction&) {
                                               if (Browser* browser = self.get())
                                                   browser->moveItems(moving, destination);
                                           });
        // The titles must share a left edge, or the leading tabs would not show the levels.
        action->setValueForKey(NSTextAlignment::Left, "titleTextAlignment");
        const bool enabled = canMoveItemsTo(moving, destination);
        action->setEnabled(enabled);
        anyDestination = anyDestination || enabled;
        sheet->addAction(action);
    }
    // Without a single usable destination the sheet would offer nothing to choose, so an alert
    // takes its place.
    if (!anyDestination) {
        Drevik_Alert::showAlertWithTitle(NSLocalizedString("Move"),
                                         NSLocalizedString("A destination folder is required.\n"), {}, this);
        return;
    }
    sheet->setModalPresentationStyle(UIModalPresentationStyle::Popover);
    // UIKit needs an anchor for a popover, here the tapped control. The rectangle is in the
    // control's own coordinates and is set only when there is a control.
    if (UIPopoverPresentationController* popover = sheet->popoverPresentationController()) {
        popover->setSourceView(sender);
        if (sender != nullptr) popover->setSourceRect(sender->bounds());
        popover->setCanOverlapSourceViewRect(true);
        popover->setPermittedArrowDirections(UIPopoverArrowDirectionAny);
    }
    presentViewController(sheet, true, {});
}

// Looks at the rows selected at the time of the call, unlike the sheet, which tests and moves the
// rows it captured when it was built.
bool Drevik_PrstDocFileBrwsVwCtrlr::canMoveToPath(const path& destination) const {
    return canMoveItemsTo(selectedRowItems(), destination);
}

void Drevik_PrstDocFileBrwsVwCtrlr::commandMoveWithPath(const path& destination) {
    moveItems(selectedRowItems(), destination);
}

void Drevik_PrstDocFileBrwsVwCtrlr::moveItems(const std::vector<Item>& items, const path& destination) {
    std::vector<std::string> stayed;
    // Each item is checked and moved by itself, so one that cannot go does not hold back the
    // others. If B fails among A, B and C, then A and C are moved and the alert names B. The check
    // is repeated here because the disk may have changed while the sheet was open.
    for (const Item& item : items) {
        // Never over an item of the same name: that one stays where it is.
        if (!canMoveItemsTo({item}, destination) ||
            !filesystem::rename(item.path(), destination / item.path().filename())) {
            stayed.push_back(item.name());
        }
    }
    // The selection may point to an item that has just left this place, so it is cleared before
    // the list is read again.
    docFileManager_->unselect();
    update();
    if (!stayed.empty()) {
        showError(NSLocalizedString("Failed to move file (or directory).") + "\n\n" + quotedNames(stayed));
    }
}

// ---- Delete

void Drevik_PrstDocFileBrwsVwCtrlr::commandDelete() {
    // With no row or one row selected, the library's own selection decides what is deleted; from
    // two rows on, the table's selection does.
    std::vector<Item> selected = selectedRowItems();
    if (selected.size() < 2) {
        deleteSingle();
    } else {
        confirmDeletion(std::move(selected));
    }
}

void Drevik_PrstDocFileBrwsVwCtrlr::deleteSingle() {
    const Item selected = docFileManager_->selectedItem();
    if (selected) confirmDeletion({selected});
}

// Shared by the single and the multiple deletion. One item is named, with a stronger warning for a
// folder because its contents go too; several are given as a count, such as "3 items".
void Drevik_PrstDocFileBrwsVwCtrlr::confirmDeletion(std::vector<Item> items) {
    if (items.empty()) return;
    std::string message;
    if (items.size() == 1) {
        const Item& item = items.front();
        message = localizedFormat(item.isDirectory() ? "This folder will be deleted immediately. Items in the folder "
                                                       "are also deleted.\nAre you sure?\n\n'%@'"
                                                     : "This item will be deleted immediately.\nAre you sure?\n\n'%@'",
                                  {item.stem()});
    } else {
        message = NSLocalizedString("These selected items will be deleted immediately.\nAre you sure?") + "\n\n" +
                  localizedFormat("%@ items", {std::to_string(items.size())});
    }
    // The message has to be finished before this point, since the handler below takes the items
    // over by move and leaves the local list unusable.
    const Weak<Browser> self(this);
    Drevik_Alert::showAlertWithTitle(
        NSLocalizedString("Delete"), message,
        [self, items = std::move(items)] {
            if (Browser* browser = self.get()) browser->removeItems(items);
        },
        {}, this);
}

void Drevik_PrstDocFileBrwsVwCtrlr::removeItems(const std::vector<Item>& items) {
    std::string failure;
    for (const Item& item : items) {
        // The library selects by name; only the very entry that was asked about goes.
        const bool removed = docFileManager_->select(item) && docFileManager_->selectedItem().path() == item.path() &&
                             docFileManager_->remove();
        // The loop goes on after a failure, but the first one alone is reported. Its message is
        // fetched at once, before the next item's library calls can replace it.
        if (!removed && failure.empty()) {
            const std::string message = docFileManager_->errorMessage();
            failure = !message.empty() ? message : NSLocalizedString("Failed to delete the file (or directory).");
        }
    }
    // The loop has moved the library's selection from item to item, so it is cleared before the
    // table takes its selection from the library again.
    docFileManager_->unselect();
    update();
    if (!failure.empty()) showError(failure);
}

// ---- Send

void Drevik_PrstDocFileBrwsVwCtrlr::commandSend(UIView* sender) {
    const Item selected = docFileManager_->selectedItem();
    if (selected.path().empty()) return;
    // An empty folder is turned away before the previous pack is discarded, so that pack and its
    // folder stay as they are.
    if (filesystem::is_directory(selected.path()) && filesystem::isEmptyDirectory(selected.path())) {
        Drevik_Alert::showAlertWithTitle(NSLocalizedString("Error"), NSLocalizedString("The directory is empty.\n"), {},
                                         this);
        return;
    }
    // A fresh folder of its own for every pack, so nobody else can read it or put a file of
    // that name there first.
    discardPack();
    packFolder_ = PrivateTemporaryFolder::create("drevik-pack");
    if (!packFolder_) {
        showError(NSLocalizedString("Failed to pack the file."));
        return;
    }
    // The file is named after the item with the pack extension: "Bass" and "abc_pack" give
    // "Bass.abc_pack".
    const path pack = packFolder_->path() / (selected.stem() + "." + docFileManager_->pack_file_extension());
    if (!docFileManager_->pack(pack)) {
        // A failed attempt may leave part of an archive behind, so its folder goes before the
        // alert is shown.
        discardPack();
        alertDocFileManagerErrorMessage(NSLocalizedString("Failed to pack the file."));
        return;
    }
    // The controller is kept in a member because UIKit does not keep it alive while its menu is
    // open; a local one would be destroyed when this method returns.
    interactionController_ = UIDocumentInteractionController::interactionControllerWithURL(pack.string());
    interactionController_->setDelegate(this);
    interactionController_->presentOptionsMenuFromRect(CGRectZero, sender, true);
}

// Calling this with no pack present is harmless, as resetting an empty pointer does nothing.
void Drevik_PrstDocFileBrwsVwCtrlr::discardPack() { packFolder_.reset(); }

// ---- Alerts

void Drevik_PrstDocFileBrwsVwCtrlr::showError(const std::string& message) {
    Drevik_Alert::showAlertWithTitle(NSLocalizedString("ERROR"), message, {}, this);
}

void Drevik_PrstDocFileBrwsVwCtrlr::alertDocFileManagerErrorMessage(const std::string& fallback) {
    const std::string message = docFileManager_->errorMessage();
    // The library's own message wins, and the fallback is used only when that is empty. With both
    // empty the alert appears without a message text.
    showError(!message.empty() || fallback.empty() ? message : fallback);
}

void Drevik_PrstDocFileBrwsVwCtrlr::alertInvalidName(TypedName::Fault fault) {
    if (fault != TypedName::Fault::NONE) showError(invalidNameMessage(fault));
}

}  // namespace Drevik
