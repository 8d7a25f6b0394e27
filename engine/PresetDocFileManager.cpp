/*
 * Keeps a browsing place, a selection and a clipboard over up to three directory roots, and moves
 * document text between their files and the serializer. currentRoot_ is the state most operations
 * branch on: null means the virtual home, otherwise the work is passed to that root. pathToItem
 * turns disk entries into Items, asking the root for permissions at that moment. Loading reads a
 * file's text, hands it to deserializeDocument and takes over the preset name only after success.
 * Operations on changeable state lock the recursive mutex and may call one another; private
 * helpers without a lock count on their caller holding it.
 */
#include "engine/PresetDocFileManager.hpp"

#include <boost/algorithm/string/classification.hpp>
#include <boost/algorithm/string/trim.hpp>
#include <stdexcept>

#include "engine/Filesystem.hpp"
#include "engine/PresetDocFileManagerRoots.hpp"
#include "engine/TextSplit.hpp"

namespace Drevik {
namespace {

using Item = PresetDocFileManager::Item;

const std::string INITIALIZED_NAME = "initialized";
const std::string PACK_SUFFIX = "_pack";

// Strips tabs and line breaks from both ends but keeps spaces, so "\tLead \n" becomes "Lead ". The
// result can therefore differ from the name on disk.
std::string trimmedStem(const std::string& stem) {
    return boost::algorithm::trim_copy_if(stem, boost::algorithm::is_any_of("\t\r\n"));
}

// Also strips spaces and dots: ".abc " becomes "abc", the dotless form that extension_ is compared
// in.
std::string trimmedExtension(const std::string& extension) {
    return boost::algorithm::trim_copy_if(extension, boost::algorithm::is_any_of(" \t\r\n."));
}

}  // namespace

// ---- Item

PresetDocFileManager::Item::Item(boost::filesystem::path location, Type type, std::string stem, std::string extension,
                                 Permissions permissions)
    : path_(std::move(location)),
      type_(type),
      stem_(std::move(stem)),
      extension_(std::move(extension)),
      permissions_(permissions) {}

// Permissions are left out too, so an item listed earlier still equals a fresh one whose rights
// have changed.
bool PresetDocFileManager::Item::operator==(const Item& other) const {
    return type_ == other.type_ && stem_ == other.stem_ && extension_ == other.extension_;
}

// The type decides, not the text: an item constructed as NONE answers empty even if it was given a
// stem.
std::string PresetDocFileManager::Item::stem() const { return type_ == Type::NONE ? std::string() : stem_; }

std::string PresetDocFileManager::Item::name() const {
    if (type_ == Type::NONE) {
        return std::string();
    }
    return extension_.empty() ? stem_ : stem_ + "." + extension_;
}

void PresetDocFileManager::Item::clear() {
    type_ = Type::NONE;
    stem_.clear();
    extension_.clear();
    permissions_ = Permissions();
}

// The whole name goes in as the stem, so name() returns it unsplit and select can find the root by
// it.
PresetDocFileManager::Item makeVirtualItem(const std::string& name) {
    return Item({}, Item::Type::VIRTUAL_DIRECTORY, name, std::string(), {});
}

// ---- Construction

std::unique_ptr<PresetDocFileManager> PresetDocFileManager::create(const Config& config,
                                                                   PresetDocFileManagerObserver* observer) {
    // Testing the Config first gives the caller a null pointer where the constructor would throw.
    return config ? std::make_unique<PresetDocFileManager>(config, observer) : nullptr;
}

// Members are built in declaration order, so the mutex, name_ and extension_ are ready when the
// roots receive *this. Later members such as homeSelection_ and clipboard_ are not, and a root's
// constructor must not use them.
PresetDocFileManager::PresetDocFileManager(const Config& config, PresetDocFileManagerObserver* observer)
    : observer_(observer),
      serializer_(config.serializer),
      serializeWhat_(config.serializeWhat),
      name_(config.name),
      extension_(config.extension),
      factory_(std::make_unique<FactoryPresetDocFileManager>(*this, config.pathConfig.factoryPath)),
      user_(std::make_unique<UserPresetDocFileManager>(*this, config.pathConfig.userPath)),
      program_(std::make_unique<ProgrammedPresetDocFileManager>(*this, config.pathConfig.programPath)) {
    if (serializer_ == nullptr) {
        throw std::invalid_argument("a document library needs a serializer");
    }
    // All three root objects exist for the library's whole life; a root without a directory is
    // recognised by isNull(), not by a null pointer. The order here is the order of the folders at
    // the virtual home.
    for (ChildPresetDocFileManager* root : {factory_.get(), user_.get(), program_.get()}) {
        if (!root->isNull()) {
            roots_.push_back(root);
        }
    }
    // A single root is current from the start. With several roots, or none, the library starts at
    // the virtual home.
    if (roots_.size() == 1) {
        roots_.front()->setOnlyRoot(true);
        currentRoot_ = roots_.front();
    }
}

// Defined here because the unique_ptrs need the complete root types to delete them, and the public
// header only declares those.
PresetDocFileManager::~PresetDocFileManager() = default;

// ---- Configuration

SerializeWhat PresetDocFileManager::serializeWhat() const {
    const Lock lock(mutex_);
    return serializeWhat_;
}

// Affects later calls only; a backup already held keeps the text written under the previous mask.
void PresetDocFileManager::setSerializeWhat(SerializeWhat what) {
    const Lock lock(mutex_);
    serializeWhat_ = what;
}

std::string PresetDocFileManager::name() const { return name_; }

std::string PresetDocFileManager::pack_file_extension() const { return extension_ + PACK_SUFFIX; }

std::string PresetDocFileManager::presetName() const {
    const Lock lock(mutex_);
    return presetName_;
}

void PresetDocFileManager::setPresetName(const std::string& name) {
    const Lock lock(mutex_);
    presetName_ = name;
}

// ---- Place and navigation

std::string PresetDocFileManager::place() const {
    if (currentRoot_ == nullptr) {
        return std::string();
    }
    // With the top at /lib/User, the folder /lib/User/Bass gives "User:Bass" and the top itself
    // gives "User:.", the form changeDirectory takes back.
    const path relative = currentRoot_->currentDirectory().lexically_relative(currentRoot_->topDirectory());
    return currentRoot_->name() + ":" + relative.string();
}

std::string PresetDocFileManager::currentDirectory() const {
    const Lock lock(mutex_);
    return place();
}

// Runs with the mutex held. Callers change the state first, so an observer that calls back sees
// the new place.
void PresetDocFileManager::tellObserver() {
    if (observer_ != nullptr) {
        observer_->didChangeDirectory(this, place());
    }
}

// Searches only the roots that have a directory, so the name of an absent root gives null.
PresetDocFileManager::ChildPresetDocFileManager* PresetDocFileManager::rootNamed(const std::string& name) const {
    for (ChildPresetDocFileManager* root : roots_) {
        if (root->name() == name) {
            return root;
        }
    }
    return nullptr;
}

bool PresetDocFileManager::changeDirectory(const std::string& place) {
    const Lock lock(mutex_);
    if (place.empty()) {
        changeDirectoryToHomeDirectory();
        return true;
    }
    const auto pieces = TextSplit::fields(place, ':');
    // Anything but a root name and a directory is refused here, before any state has changed.
    if (pieces.size() != 2) {
        return false;
    }
    ChildPresetDocFileManager* root = rootNamed(std::string(pieces[0]));
    if (root == nullptr) {
        return false;
    }
    homeSelection_ = Item();
    currentRoot_ = root;
    // place() writes the top directory as ".", so that piece means the top and is not looked up as
    // a folder.
    if (pieces[1] == ".") {
        root->changeDirectoryToTopDirectory();
    } else if (!root->changeDirectory(std::string(pieces[1]))) {
        return false;
    }
    tellObserver();
    return true;
}

// Covers the root objects directly, not just the current one, so no root keeps an old selection to
// show when it is entered again.
void PresetDocFileManager::unselectAll() {
    homeSelection_ = Item();
    for (ChildPresetDocFileManager* root : {factory_.get(), user_.get(), program_.get()}) {
        root->unselect();
    }
}

void PresetDocFileManager::changeDirectoryToHomeDirectory() {
    const Lock lock(mutex_);
    unselectAll();
    if (roots_.size() == 1) {
        // A library with one root has no home of its own: its root stays where it is.
        currentRoot_ = roots_.front();
    } else {
        currentRoot_ = nullptr;
    }
    tellObserver();
}

// Selections are cleared even when the move fails, but the observer hears only of a successful
// one. currentRoot_ is not changed here; changeDirectoryToHomeDirectory is the way back to the
// virtual home.
bool PresetDocFileManager::changeDirectoryToParentDirectory() {
    const Lock lock(mutex_);
    unselectAll();
    if (currentRoot_ == nullptr || !currentRoot_->changeDirectoryToParentDirectory()) {
        return false;
    }
    tellObserver();
    return true;
}

bool PresetDocFileManager::changeDirectoryToSubDirectory(const std::string& name) {
    const Lock lock(mutex_);
    unselectAll();
    if (currentRoot_ != nullptr) {
        if (!currentRoot_->changeDirectoryToSubDirectory(name)) {
            return false;
        }
    } else {
        ChildPresetDocFileManager* root = rootNamed(name);
        if (root == nullptr) {
            return false;
        }
        // Only the current root changes, so it is entered at the directory where it last stood.
        currentRoot_ = root;
    }
    tellObserver();
    return true;
}

bool PresetDocFileManager::canChangeDirectoryToParentDirectory() const {
    const Lock lock(mutex_);
    return currentRoot_ != nullptr && currentRoot_->canChangeDirectoryToParentDirectory();
}

std::string PresetDocFileManager::directoryName() const {
    const Lock lock(mutex_);
    if (currentRoot_ == nullptr) {
        return name_;
    }
    if (currentRoot_->isInTopDirectory()) {
        // A lone root has no home above it to carry the library's title, so its top directory
        // shows that title itself.
        return roots_.size() == 1 ? name_ : currentRoot_->name();
    }
    const path current = currentRoot_->currentDirectory();
    // Walks back from the end to the last element that is not ".": "/lib/Bass/." gives "Bass". If
    // there is no such element, the library's name is used.
    for (auto element = current.end(); element != current.begin();) {
        --element;
        if (*element != ".") {
            return element->string();
        }
    }
    return name_;
}

// ---- Items and selection

PresetDocFileManager::Item PresetDocFileManager::pathToItem(const FileManager* root, const path& entry) const {
    // No selection and an entry gone from disk both give a NONE item. It is neither document nor
    // folder and grants nothing, so callers need no separate check.
    if (root == nullptr || entry.empty() || !filesystem::exists(entry)) {
        return Item();
    }
    // The root is asked with the untrimmed file name, the one the entry has on disk.
    const std::string fileName = entry.filename().string();
    Item::Permissions permissions;
    permissions.canRename = root->canRename(fileName);
    permissions.canRemove = root->canRemove(fileName);
    permissions.canMove = root->canMove(fileName);
    permissions.canDuplicate = root->canDuplicate(fileName);
    // A folder name is not split at a dot: "Bass.v2" stays whole as the stem. canLoad stays false
    // for folders.
    if (filesystem::is_directory(entry)) {
        permissions.canCopy = root->canCopy(fileName);
        permissions.canPack = root->canPack(fileName);
        return Item(entry, Item::Type::DIRECTORY, trimmedStem(fileName), std::string(), permissions);
    }
    const std::string extension = trimmedExtension(entry.extension().string());
    // The comparison is case-sensitive: with the extension "abc", "Lead.ABC" is an OTHER_FILE, and
    // its load, copy and pack permissions stay false.
    const bool document = extension == extension_;
    if (document) {
        permissions.canLoad = root->canLoad(fileName);
        permissions.canCopy = root->canCopy(fileName);
        permissions.canPack = root->canPack(fileName);
    }
    return Item(entry, document ? Item::Type::PRESET : Item::Type::OTHER_FILE, trimmedStem(entry.stem().string()),
                extension, permissions);
}

bool PresetDocFileManager::permission(const std::string& name, bool (Item::*granted)() const) const {
    const Lock lock(mutex_);
    // The name must pass as a single entry name before it is joined to the current directory.
    if (currentRoot_ == nullptr || !FileManager::isEntryName(name)) {
        return false;
    }
    // granted is one of Item's permission getters. A missing entry becomes a NONE item, whose
    // flags are all false.
    return (pathToItem(currentRoot_, currentRoot_->currentDirectory() / name).*granted)();
}

std::vector<PresetDocFileManager::Item> PresetDocFileManager::itemList(bool filtered) const {
    const Lock lock(mutex_);
    std::vector<Item> items;
    // The virtual home lists every existing root, whatever filtered says.
    if (currentRoot_ == nullptr) {
        for (const ChildPresetDocFileManager* root : roots_) {
            items.push_back(makeVirtualItem(root->name()));
        }
        return items;
    }
    for (const std::string& entry : currentRoot_->fileList(filtered ? extension_ : std::string())) {
        items.push_back(pathToItem(currentRoot_, entry));
    }
    return items;
}

bool PresetDocFileManager::select(const Item& item) {
    const Lock lock(mutex_);
    homeSelection_ = Item();
    if (currentRoot_ == nullptr) {
        // At the home only the name is matched. The choice is kept in homeSelection_ because no
        // root is current to hold it.
        if (rootNamed(item.name()) == nullptr) {
            return false;
        }
        homeSelection_ = item;
        return true;
    }
    const Item::Type type = item.type();
    // A NONE or virtual item names nothing inside a root, so it drops the current selection and
    // fails.
    if (type != Item::Type::DIRECTORY && type != Item::Type::PRESET && type != Item::Type::OTHER_FILE) {
        currentRoot_->unselect();
        return false;
    }
    // By the entry's own file name, which the item's name may have trimmed.
    return currentRoot_->select(item.path().empty() ? item.name() : item.path().filename().string());
}

void PresetDocFileManager::unselect() {
    const Lock lock(mutex_);
    unselectAll();
}

// Inside a root the item is rebuilt from the path on each call, so its existence and permissions
// are those of the moment.
PresetDocFileManager::Item PresetDocFileManager::selectedItem() const {
    const Lock lock(mutex_);
    if (currentRoot_ == nullptr) {
        return homeSelection_;
    }
    return pathToItem(currentRoot_, currentRoot_->selectedPath());
}

// ---- Documents

bool PresetDocFileManager::deserializeDocument(const std::string& text) {
    // Shared by load, restore and the indexed lists, so they all read with the mask and the FILE
    // target that save and backup write with.
    return serializer_->deserialize(serializeWhat_, text, SerializeWhere::FILE);
}

void PresetDocFileManager::initialize() {
    const Lock lock(mutex_);
    serializer_->initialize(serializeWhat_, SerializeWhere::FILE);
    presetName_ = INITIALIZED_NAME;
}

bool PresetDocFileManager::load() {
    const Lock lock(mutex_);
    if (currentRoot_ == nullptr) {
        return false;
    }
    const Item item = selectedItem();
    if (!item.isPreset()) {
        return false;
    }
    const auto [read, text] = currentRoot_->load();
    if (!read || !deserializeDocument(text)) {
        return false;
    }
    // Set only after both the read and the deserialisation succeeded, so a failed load keeps the
    // previous name. "Lead.abc" gives "Lead".
    presetName_ = item.stem();
    return true;
}

bool PresetDocFileManager::loadNeighbour(bool forward) {
    const Lock lock(mutex_);
    if (currentRoot_ == nullptr) {
        if (factory_->isNull()) {
            return false;
        }
        unselectAll();
        currentRoot_ = factory_.get();
        tellObserver();
    }
    // Moves the selection first, then load() works on what is selected. Without a neighbour
    // nothing is loaded; if the load itself fails, the selection has already moved.
    const bool selected = forward ? currentRoot_->next(extension_) : currentRoot_->previous(extension_);
    return selected && load();
}

bool PresetDocFileManager::loadNext() { return loadNeighbour(true); }

bool PresetDocFileManager::loadPrevious() { return loadNeighbour(false); }

bool PresetDocFileManager::save(const std::string& name) {
    const Lock lock(mutex_);
    if (currentRoot_ == nullptr) {
        return false;
    }
    const std::string text = serializer_->serialize(serializeWhat_, SerializeWhere::FILE);
    if (!currentRoot_->save(name + "." + extension_, text)) {
        return false;
    }
    // Taken from the selection and not from the argument, since the root may have cleaned the
    // name. This counts on the root's save leaving the written file selected.
    presetName_ = selectedItem().stem();
    return true;
}

bool PresetDocFileManager::canSave() const {
    const Lock lock(mutex_);
    return currentRoot_ != nullptr && currentRoot_->canSave();
}

void PresetDocFileManager::backup() {
    const Lock lock(mutex_);
    // There is one backup, held in memory; a second call replaces it.
    backup_ = Backup{presetName_, serializer_->serialize(serializeWhat_, SerializeWhere::FILE)};
}

// The backup is not used up, so the same state can be restored repeatedly.
bool PresetDocFileManager::restore() {
    const Lock lock(mutex_);
    if (!backup_) {
        return false;
    }
    presetName_ = backup_->presetName;
    return deserializeDocument(backup_->text);
}

bool PresetDocFileManager::canRestore() const {
    const Lock lock(mutex_);
    return backup_.has_value();
}

// ---- Host presets and programs

std::vector<PresetDocFileManager::Item> PresetDocFileManager::topList(const ChildPresetDocFileManager* root) const {
    // Lists the top directory wherever the browser stands. loadFromTopList makes the same fileList
    // call, which is what makes an index mean the same document in both; change them together.
    std::vector<Item> items;
    if (root->isNull()) {
        return items;
    }
    for (const std::string& entry : filesystem::fileList(root->topDirectory(), extension_)) {
        items.push_back(pathToItem(root, entry));
    }
    return items;
}

bool PresetDocFileManager::loadFromTopList(ChildPresetDocFileManager* root, int index) {
    if (root->isNull()) {
        return false;
    }
    const std::vector<std::string> list = filesystem::fileList(root->topDirectory(), extension_);
    // A flag instead of early returns, so that the unselect below also runs after a bad index or a
    // failed read.
    bool loaded = false;
    // With three documents 0 to 2 are accepted; -1 and 3 load nothing.
    if (index >= 0 && static_cast<std::size_t>(index) < list.size()) {
        const path document = list[static_cast<std::size_t>(index)];
        // Reads the file directly, because root->load() works on the browser's selection and this
        // document need not be selected.
        const auto [read, text] = filesystem::readTextFromFile(document.string(), true);
        if (read && deserializeDocument(text)) {
            presetName_ = trimmedStem(document.stem().string());
            loaded = true;
        }
    }
    // A selection the browser shows in that root would no longer be the document that sounds.
    if (currentRoot_ == root) {
        root->unselect();
    }
    return loaded;
}

std::vector<PresetDocFileManager::Item> PresetDocFileManager::factoryPrisetList() const {
    const Lock lock(mutex_);
    return topList(factory_.get());
}

std::vector<PresetDocFileManager::Item> PresetDocFileManager::programList() const {
    const Lock lock(mutex_);
    return topList(program_.get());
}

bool PresetDocFileManager::loadFactoryPriset(int index) {
    const Lock lock(mutex_);
    return loadFromTopList(factory_.get(), index);
}

bool PresetDocFileManager::loadProgram(int index) {
    const Lock lock(mutex_);
    return loadFromTopList(program_.get(), index);
}

std::vector<PresetDocFileManager::Item> PresetDocFileManager::factoryPrisetListForAUHost() const {
    const Lock lock(mutex_);
    return topList(useProgListAsFactoryPrisetForAUv3Host_ ? program_.get() : factory_.get());
}

bool PresetDocFileManager::loadFactoryPrisetForAUHost(int index) {
    const Lock lock(mutex_);
    // Picks the root by the same switch as the list above, so an index a host took from that list
    // holds only while the switch is unchanged.
    return loadFromTopList(useProgListAsFactoryPrisetForAUv3Host_ ? program_.get() : factory_.get(), index);
}

void PresetDocFileManager::setUseProgListAsFactoryPrisetForAUv3Host(bool useProgramList) {
    const Lock lock(mutex_);
    useProgListAsFactoryPrisetForAUv3Host_ = useProgramList;
}

// ---- Packs

PresetDocFileManager::Item PresetDocFileManager::shareableSelection() const {
    Item item = selectedItem();
    // isDirectory() is also true for a virtual item, so the test of currentRoot_ is what keeps a
    // root chosen at the home from being copied or packed.
    return currentRoot_ != nullptr && (item.isPreset() || item.isDirectory()) ? item : Item();
}

bool PresetDocFileManager::pack(const path& archive) {
    const Lock lock(mutex_);
    // An item that tests true implies a current root, which makes the call on currentRoot_ valid.
    return shareableSelection() && currentRoot_->pack(archive);
}

bool PresetDocFileManager::unpack(const path& archive) {
    const Lock lock(mutex_);
    // Goes to the User root whichever root is current, and leaves the current place as it is.
    return !user_->isNull() && user_->unpack(archive);
}

// ---- File operations

bool PresetDocFileManager::canMakeDirectory() const {
    const Lock lock(mutex_);
    return currentRoot_ != nullptr && currentRoot_->canMakeDirectory();
}

bool PresetDocFileManager::canRename(const std::string& name) const { return permission(name, &Item::canRename); }

bool PresetDocFileManager::canRemove(const std::string& name) const { return permission(name, &Item::canRemove); }

// False for a file of another kind, because pathToItem asks the root about packing only for
// folders and documents.
bool PresetDocFileManager::canPack(const std::string& name) const { return permission(name, &Item::canPack); }

bool PresetDocFileManager::canMove(const std::string& name) const { return permission(name, &Item::canMove); }

bool PresetDocFileManager::canDuplicate(const std::string& name) const { return permission(name, &Item::canDuplicate); }

bool PresetDocFileManager::fileExistCheckForSaving(const std::string& name) const {
    const Lock lock(mutex_);
    const std::string fileName = FileManager::convertValidPath(name + "." + extension_);
    return currentRoot_ != nullptr && currentRoot_->isExistInCurrentDirectory(fileName);
}

bool PresetDocFileManager::rename(const std::string& newName) {
    const Lock lock(mutex_);
    if (currentRoot_ == nullptr) {
        return false;
    }
    const Item item = selectedItem();
    // Taken before the rename, since the old path is needed afterwards to compare with the
    // clipboard.
    const path previous = currentRoot_->selectedPath();
    // With the extension "abc", "Pad" renames a document to "Pad.abc". A folder or other file gets
    // newName as it stands.
    if (!currentRoot_->rename(item.isPreset() ? newName + "." + extension_ : newName)) {
        return false;
    }
    // The copied path no longer names that entry; left in place, it could later paste a different
    // entry created under the old name.
    if (clipboard_ == previous) {
        clipboard_.clear();
    }
    return true;
}

bool PresetDocFileManager::remove() {
    const Lock lock(mutex_);
    if (currentRoot_ == nullptr) {
        return false;
    }
    // Read first, because the selection cannot be relied on once the entry is gone.
    const path removed = currentRoot_->selectedPath();
    if (!currentRoot_->remove()) {
        return false;
    }
    if (clipboard_ == removed) {
        clipboard_.clear();
    }
    unselectAll();
    return true;
}

bool PresetDocFileManager::makeDirectory(const std::string& name) {
    const Lock lock(mutex_);
    return currentRoot_ != nullptr && currentRoot_->makeDirectory(name);
}

bool PresetDocFileManager::copy() {
    const Lock lock(mutex_);
    const Item item = shareableSelection();
    if (!item) {
        return false;
    }
    // Only the path is remembered, so paste copies the contents as they are then. A selection that
    // cannot be shared leaves the clipboard untouched.
    clipboard_ = item.path();
    return true;
}

bool PresetDocFileManager::paste() {
    const Lock lock(mutex_);
    if (currentRoot_ == nullptr) {
        return false;
    }
    // The clipboard may come from another root than the current one. Only the item's type and
    // existence count here, not the permissions this root reports.
    const Item item = pathToItem(currentRoot_, clipboard_);
    if (!item.isPreset() && !item.isDirectory()) {
        return false;
    }
    // The root says why it refuses (an entry of that name, a folder into itself, a read-only
    // root).
    return currentRoot_->copyFilesToCurrentDirectory(clipboard_);
}

bool PresetDocFileManager::canRenameCurrentDirectory() const {
    const Lock lock(mutex_);
    return currentRoot_ != nullptr && currentRoot_->canRenameCurrentDirectory();
}

bool PresetDocFileManager::renameCurrentDirectory(const std::string& newName) {
    const Lock lock(mutex_);
    return currentRoot_ != nullptr && currentRoot_->renameCurrentDirectory(newName);
}

FileManager::DirectoryTree PresetDocFileManager::directoryListUnderUserDirectory() const {
    const Lock lock(mutex_);
    // Asks the User root wherever the browser stands; user_ is never a null pointer, even when
    // that root has no directory.
    return user_->directoryListUnderTopDirectory();
}

std::string PresetDocFileManager::errorMessage() const {
    const Lock lock(mutex_);
    return currentRoot_ == nullptr ? std::string() : currentRoot_->errorMessage();
}

}  // namespace Drevik
