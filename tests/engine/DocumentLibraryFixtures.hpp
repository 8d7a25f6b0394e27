/*
 * Gives tests of PresetDocFileManager a throwaway home with a small tree of sound documents, a
 * serializer that records calls and an observer that collects directory notices. SetUp writes the
 * tree, make() builds a manager over a chosen subset of the three roots, and the manager reports
 * back into the two recorders, whose public fields tests read directly. Both recorders are fixture
 * members passed by address, so a manager must not be used once the fixture is gone.
 */
#ifndef DREVIK_TESTS_ENGINE_DOCUMENTLIBRARYFIXTURES_HPP
#define DREVIK_TESTS_ENGINE_DOCUMENTLIBRARYFIXTURES_HPP

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/PresetDocFileManager.hpp"
#include "tests/support/TemporaryHome.hpp"

namespace Drevik::Test {

// Stands in for the engine: its "sound" is one text, which a load replaces. It notes every call
// and whether two calls ever ran at once.
class RecordingDocumentSerializer : public Serializer {
public:
    std::string serialize(SerializeWhat what, SerializeWhere where) override {
        // The guard is destroyed after the return value has been built, so copying document still
        // counts as part of the call.
        const Call call(*this, what, where);
        ++serializations;
        return document;
    }
    bool deserialize(SerializeWhat what, const std::string& text, SerializeWhere where) override {
        const Call call(*this, what, where);
        // Noted before the accept check, so a refused text also appears in loaded while document
        // keeps its old value.
        loaded.push_back(text);
        if (!accepts) {
            return false;
        }
        document = text;
        return true;
    }
    void initialize(SerializeWhat what, SerializeWhere where) override {
        const Call call(*this, what, where);
        ++initializations;
        document = "initial sound";
    }

    std::string document = "current sound";
    bool accepts = true;
    std::vector<std::string> loaded;
    int serializations = 0;
    int initializations = 0;
    SerializeWhat lastWhat = SerializeWhat::NOTHING;
    SerializeWhere lastWhere = SerializeWhere::AU_HOST;
    // Atomic because the overlap it reports would set it from several threads. Nothing here resets
    // it, so one overlap stays visible until the end of the test.
    std::atomic<bool> overlapped{false};

private:
    // Scope guard for one serializer call. fetch_add returns the count before the addition: the
    // first caller gets 0, a second one entering meanwhile gets 1 and sets overlapped.
    struct Call {
        Call(RecordingDocumentSerializer& owner, SerializeWhat what, SerializeWhere where) : owner_(owner) {
            if (owner_.active_.fetch_add(1) != 0) {
                owner_.overlapped = true;
            }
            owner_.lastWhat = what;
            owner_.lastWhere = where;
            // Leaves room for another thread to enter while this call runs.
            std::this_thread::yield();
        }
        ~Call() { owner_.active_.fetch_sub(1); }
        RecordingDocumentSerializer& owner_;
    };
    std::atomic<int> active_{0};
};

struct RecordingDirectoryObserver : PresetDocFileManagerObserver {
    void didChangeDirectory(const iPresetDocFileManager* manager, const std::string& directory) override {
        managers.push_back(manager);
        places.push_back(directory);
    }
    // The places told so far, emptied.
    std::vector<std::string> take() {
        // Swapping with a fresh vector empties places, so the next take() returns just the
        // directories told after this one. The managers list is left alone and keeps growing.
        std::vector<std::string> taken;
        taken.swap(places);
        return taken;
    }
    std::vector<const iPresetDocFileManager*> managers;
    std::vector<std::string> places;
};

// Sound documents in three roots:
//   Factory/  Init, Keys, readme.txt, Bass/Sub
//   User/     Mine, notes.txt, Bass/Deep, Bass/Low
//   Program/  00 Piano, 01 Organ
class DocumentLibraryTest : public ::testing::Test {
protected:
    using Manager = PresetDocFileManager;
    using Item = PresetDocFileManager::Item;
    static constexpr const char* EXTENSION = "cendrova_snd";
    static constexpr SerializeWhat MASK = SerializeWhat::SOUND_PRESET;

    TemporaryHome home;
    // The three roots are derived from home, so home has to stay declared above them: members are
    // initialised in declaration order.
    const std::filesystem::path factory = home.path() / "Sound" / "Factory";
    const std::filesystem::path user = home.path() / "Sound" / "User";
    const std::filesystem::path program = home.path() / "Sound" / "Program";
    RecordingDocumentSerializer serializer;
    RecordingDirectoryObserver observer;

    void SetUp() override {
        document("Factory/Init", "factory init");
        document("Factory/Keys", "factory keys");
        document("Factory/Bass/Sub", "factory sub");
        home.write("Sound/Factory/readme.txt", "read me");
        document("User/Mine", "user mine");
        document("User/Bass/Deep", "user deep");
        document("User/Bass/Low", "user low");
        home.write("Sound/User/notes.txt", "notes");
        document("Program/00 Piano", "piano");
        document("Program/01 Organ", "organ");
    }

    // Writes Sound/<relative>.cendrova_snd.
    std::filesystem::path document(const std::string& relative, const std::string& text) const {
        return home.write("Sound/" + relative + "." + EXTENSION, text);
    }

    std::unique_ptr<Manager> make(bool withFactory, bool withUser, bool withProgram) {
        Manager::Config config;
        config.serializer = &serializer;
        config.serializeWhat = MASK;
        config.name = "Sound Presets";
        config.extension = EXTENSION;
        // An empty string marks a root that is left out. The order is factory, user, program.
        config.pathConfig = {withFactory ? factory.string() : "", withUser ? user.string() : "",
                             withProgram ? program.string() : ""};
        return Manager::create(config, &observer);
    }
    std::unique_ptr<Manager> makeSound() { return make(true, true, true); }

    // Keeps the order of the items, so a test can check sorting as well as content.
    static std::vector<std::string> namesOf(const std::vector<Item>& items) {
        std::vector<std::string> names;
        for (const Item& item : items) {
            names.push_back(item.name());
        }
        return names;
    }
    // Selects the entry of that name in the current place.
    static bool selectNamed(Manager& manager, const std::string& name) {
        // The first match decides. False means either that no entry has the name or that select
        // refused it.
        for (const Item& item : manager.itemList(false)) {
            if (item.name() == name) {
                return manager.select(item);
            }
        }
        return false;
    }
};

}  // namespace Drevik::Test

#endif
