#ifndef DREVIK_SCREENS_BROWSER_DREVIK_PRSTDOCFILEBRWSVWCTRLR_HPP
#define DREVIK_SCREENS_BROWSER_DREVIK_PRSTDOCFILEBRWSVWCTRLR_HPP

#include <boost/filesystem/path.hpp>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/PresetDocFileManager.hpp"
#include "platform/ui/UIDocumentInteractionController.hpp"
#include "platform/ui/UITableView.hpp"
#include "platform/ui/UIViewController.hpp"
#include "screens/browser/TypedName.hpp"

namespace Drevik {

class Drevik_CmndButton;
class PrivateTemporaryFolder;

namespace UIKit {
class NSLayoutConstraint;
class UIButton;
class UIControl;
}  // namespace UIKit

// The document browser: one screen over one document library (sound presets, arpeggiator
// patterns, micro-tunings or MIDI mappings), through which the user loads, saves and organises the
// documents of that kind. It knows the kind only through the library it is given, and reaches the
// engine only through it: a load, Recall or New makes the engine read or reset the kind's content,
// a save and the backup taken when the screen opens make it write it.
//
// A table lists the library's current place (directories first, then documents, then other files;
// at the virtual home the roots) under a tool bar: the place's name (a tap renames the folder),
// Go back, Close (when asked for), Alt and five function buttons. In normal mode a tap on a row
// loads the document or enters the folder, and the function buttons are New Folder, Save, New and
// Recall; in Alt mode several rows may be selected and they are Rename, Send, Duplicate, Move and
// Delete. Each button is enabled only when the library's current root allows its command.
//
// Nothing is lost by a slip: names typed for a save, a rename or a folder are checked before
// anything is written (an empty name, a forbidden character, ".", "..", a leading dot, a control
// character or one too long get an alert, and the disk is left alone); a save onto an existing
// document asks first; every deletion asks and names what goes; a failed command shows why.
//
//   auto browser = std::make_shared<Drevik_PrstDocFileBrwsVwCtrlr>(library, core->isPlugin(), true);
//   browser->setTitle(library->name());
//   screen->popoverViewController(browser, browser->view()->frame().size, anchor, ...);
//
// The library must outlive the screen (the engine owns every library for the life of the
// process). The view comes from the interface file "PrstDocFileBrwsVwCtrlr". A pack made by Send
// lives in a private folder of the temporary directory until the next pack or until the screen
// closes. Main thread only.
class Drevik_PrstDocFileBrwsVwCtrlr : public UIKit::UIViewController,
                                      public UIKit::UITableViewDataSource,
                                      public UIKit::UITableViewDelegate,
                                      public UIKit::UIDocumentInteractionControllerDelegate {
public:
    using Item = PresetDocFileManager::Item;

    static constexpr const char* kNibName = "PrstDocFileBrwsVwCtrlr";
    static constexpr const char* kCellIdentifier = "FileManagerCell";

    // initWithPresetDocFileManager:isPlugin:closeButton:
    Drevik_PrstDocFileBrwsVwCtrlr(PresetDocFileManager* docFileManager, bool isPlugin, bool closeButton);
    ~Drevik_PrstDocFileBrwsVwCtrlr() override;

    static void registerClass(UIKit::UIClassRegistry& registry);

    PresetDocFileManager* docFileManager() const { return docFileManager_; }
    bool isPlugin() const { return isPlugin_; }
    bool closeButton() const { return closeButton_; }
    // The screen's own gate for Recall: off when the view loads, on after a load by tap or New,
    // off after Recall.
    bool canRestore() const { return canRestore_; }
    void setCanRestore(bool canRestore) { canRestore_ = canRestore; }
    // The Alt button's selected state.
    bool isAlt() const;
    // The table's rows, as the library listed them at the last update.
    const std::vector<Item>& items() const { return items_; }
    // The sharing controller of the last Send.
    UIKit::UIDocumentInteractionController* interactionController() const { return interactionController_.get(); }
    // The folder the last Send packed into; empty when there is none.
    boost::filesystem::path packFolder() const;

    void viewDidLoad() override;
    void viewDidDisappear(bool animated) override;

    // Lists the library's place anew, refreshes the buttons and selects the library's selection.
    void update();
    void updateButtons();
    void selectTableRowByDocFileManagerSelection();

    // ---- Actions of the interface file
    void actionFn1(UIKit::UIControl* sender);
    void actionFn2(UIKit::UIControl* sender);
    void actionFn3(UIKit::UIControl* sender);
    void actionFn4(UIKit::UIControl* sender);
    void actionFn5(UIKit::UIControl* sender);
    void actionAlt(UIKit::UIControl* sender);
    void actionClose(UIKit::UIControl* sender);
    void actionGoBack(UIKit::UIControl* sender);
    // Renames the current folder after the user's name.
    void actionRenameDirectory(UIKit::UIControl* sender);

    // ---- Commands without dialogs
    // New: the kind's content reset.
    void commandInitialize();
    // Recall: the state of the moment the screen opened.
    void commandRestore();

    // ---- Commands with dialogs
    void commandSave();
    void saveConfirmSameName(const std::string& name);
    void saveWithName(const std::string& name);
    void commandRename();
    void commandNewFolder();
    // A copy of the selection beside it: "Bass (COPY).ext", then "Bass (COPY 0).ext" and on to 99.
    void commandDuplicate();
    // A sheet of the User root's folders at the sender; the selected rows go to the one chosen.
    void commandMove(UIKit::UIView* sender);
    // No when the destination is a selected row's item, lies inside one, or holds one already.
    bool canMoveToPath(const boost::filesystem::path& destination) const;
    void commandMoveWithPath(const boost::filesystem::path& destination);
    // Asks, then deletes the selected rows (two or more) or the library's selection.
    void commandDelete();
    void deleteSingle();
    // Packs the selection into a zip archive and hands it to the share service.
    void commandSend(UIKit::UIView* sender);
    // The library's message of its last failure, in an alert; the fallback when the library gave
    // none.
    void alertDocFileManagerErrorMessage(const std::string& fallback = {});
    // What is wrong with a name the user typed, in an alert.
    void alertInvalidName(TypedName::Fault fault);

    // ---- The table
    UIKit::NSInteger numberOfRowsInSection(UIKit::UITableView& tableView, UIKit::NSInteger section) override;
    std::shared_ptr<UIKit::UITableViewCell> cellForRowAtIndexPath(UIKit::UITableView& tableView,
                                                                  const UIKit::NSIndexPath& indexPath) override;
    bool canEditRowAtIndexPath(UIKit::UITableView& tableView, const UIKit::NSIndexPath& indexPath) override;
    // A swipe's delete asks for the swiped row alone, whatever else is selected.
    void commitEditingStyle(UIKit::UITableView& tableView, UIKit::UITableViewCellEditingStyle style,
                            const UIKit::NSIndexPath& indexPath) override;
    void didSelectRowAtIndexPath(UIKit::UITableView& tableView, const UIKit::NSIndexPath& indexPath) override;
    void didDeselectRowAtIndexPath(UIKit::UITableView& tableView, const UIKit::NSIndexPath& indexPath) override;

    // ---- The sharing controller's preview: the screen, its view and its frame
    UIKit::UIViewController* documentInteractionControllerViewControllerForPreview(
        UIKit::UIDocumentInteractionController& controller) override;
    UIKit::UIView* documentInteractionControllerViewForPreview(
        UIKit::UIDocumentInteractionController& controller) override;
    UIKit::CGRect documentInteractionControllerRectForPreview(
        UIKit::UIDocumentInteractionController& controller) override;

    // ---- What the interface file connects
    UIKit::UITableView* tableView() const { return tableView_.get(); }
    UIKit::UIView* toolBar() const { return toolBar_.get(); }
    UIKit::UIButton* btnDirectoryName() const { return btnDirectoryName_.get(); }
    Drevik_CmndButton* btnClose() const { return btnClose_.get(); }
    Drevik_CmndButton* btnGoBack() const { return btnGoBack_.get(); }
    Drevik_CmndButton* btnAlt() const { return btnAlt_.get(); }
    Drevik_CmndButton* btnFn1() const { return btnFn1_.get(); }
    Drevik_CmndButton* btnFn2() const { return btnFn2_.get(); }
    Drevik_CmndButton* btnFn3() const { return btnFn3_.get(); }
    Drevik_CmndButton* btnFn4() const { return btnFn4_.get(); }
    Drevik_CmndButton* btnFn5() const { return btnFn5_.get(); }
    UIKit::NSLayoutConstraint* closeBtnLayout() const { return closeBtnLayout_.get(); }

private:
    // A prompt for a name whose OK checks the typed text (see acceptedName) and hands the name on.
    void promptForName(const std::string& title, const std::string& message, const std::string& defaultText,
                       std::size_t suffixLength,
                       std::function<void(Drevik_PrstDocFileBrwsVwCtrlr&, const std::string&)> withName);
    // The list anew after a file operation that succeeded, the library's message after one that
    // failed.
    void finishFileOperation(bool succeeded);
    // The typed text checked as a name whose file gets `suffixLength` more bytes; the name, or none
    // after the alert that says what is wrong with it.
    std::optional<std::string> acceptedName(const std::string& typed, std::size_t suffixLength = 0);
    // A dot and the document extension: what the library appends to a document's name.
    std::size_t documentSuffixLength() const;
    // The items of the selected rows, in row order.
    std::vector<Item> selectedRowItems() const;
    // Asks whether to delete the items, naming the one or how many, and deletes exactly those.
    void confirmDeletion(std::vector<Item> items);
    void removeItems(const std::vector<Item>& items);
    void moveItems(const std::vector<Item>& items, const boost::filesystem::path& destination);
    void showError(const std::string& message);
    // Takes the last pack's folder away.
    void discardPack();

    PresetDocFileManager* const docFileManager_;
    const bool isPlugin_;
    const bool closeButton_;
    bool canRestore_ = false;
    std::vector<Item> items_;
    std::shared_ptr<UIKit::UIDocumentInteractionController> interactionController_;
    std::unique_ptr<PrivateTemporaryFolder> packFolder_;

    UIKit::Weak<UIKit::UITableView> tableView_;
    UIKit::Weak<UIKit::UIView> toolBar_;
    UIKit::Weak<UIKit::UIButton> btnDirectoryName_;
    UIKit::Weak<Drevik_CmndButton> btnClose_;
    UIKit::Weak<Drevik_CmndButton> btnGoBack_;
    UIKit::Weak<Drevik_CmndButton> btnAlt_;
    UIKit::Weak<Drevik_CmndButton> btnFn1_;
    UIKit::Weak<Drevik_CmndButton> btnFn2_;
    UIKit::Weak<Drevik_CmndButton> btnFn3_;
    UIKit::Weak<Drevik_CmndButton> btnFn4_;
    UIKit::Weak<Drevik_CmndButton> btnFn5_;
    UIKit::Weak<UIKit::NSLayoutConstraint> closeBtnLayout_;
};

}  // namespace Drevik

#endif
