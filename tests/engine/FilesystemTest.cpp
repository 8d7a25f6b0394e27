/*
 * Tests the Drevik::filesystem functions on real files under a temporary root: listing, path
 * relations, rename, copy, remove, and reading and writing whole texts. Failures are judged by the
 * return value, often by the line printed to stderr, and by what is left on disk. The later tests
 * use a file size limit, flock and threads to show that a write replaces a file completely or not
 * at all. The size limit and signal handling apply to the whole process, so the test that changes
 * them puts them back.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/Filesystem.hpp"
#include "tests/support/TemporaryHome.hpp"

namespace {

namespace fs = Drevik::filesystem;
namespace stdfs = std::filesystem;
using Drevik::Test::fileText;

class Filesystem : public ::testing::Test {
protected:
    Drevik::Test::TemporaryHome home;
    // A subfolder of home, so listings of it show just what a test has put there.
    const stdfs::path root = home.path() / "files";

    void SetUp() override { stdfs::create_directories(root); }

    // Writes with plain stdio rather than with the functions under test, so a fault in those can't
    // spoil the setup. Missing parent folders are made first, and binary mode keeps the bytes as
    // given.
    std::string make(const std::string& relative, const std::string& text = "x") const {
        const stdfs::path target = root / relative;
        stdfs::create_directories(target.parent_path());
        std::FILE* file = std::fopen(target.c_str(), "wb");
        std::fwrite(text.data(), 1, text.size(), file);
        std::fclose(file);
        return target.string();
    }
    std::string dir(const std::string& relative) const {
        stdfs::create_directories(root / relative);
        return (root / relative).string();
    }
    std::string at(const std::string& relative) const { return (root / relative).string(); }
    std::vector<std::string> names(const std::vector<std::string>& paths) const {
        std::vector<std::string> result;
        for (const std::string& full : paths) {
            // Checks that each path is a direct child of root before cutting it down to its name,
            // as the comparison of names would not notice a wrong folder.
            EXPECT_EQ(stdfs::path(full).parent_path(), root);
            result.push_back(stdfs::path(full).filename().string());
        }
        return result;
    }
};

TEST(FilesystemText, TrimsOneSlashOrOneDot) {
    EXPECT_EQ(fs::trimLastSlash("/a/b/"), "/a/b");
    // One slash goes per call, so "/a/b//" keeps the other.
    EXPECT_EQ(fs::trimLastSlash("/a/b//"), "/a/b/");
    EXPECT_EQ(fs::trimLastSlash("/a/b"), "/a/b");
    EXPECT_EQ(fs::trimLastSlash(""), "");
    EXPECT_EQ(fs::trimHeadDot(".cendrova_snd"), "cendrova_snd");
    // Likewise one dot, and just at the front.
    EXPECT_EQ(fs::trimHeadDot("..x"), ".x");
    EXPECT_EQ(fs::trimHeadDot("x."), "x.");
    EXPECT_EQ(fs::trimHeadDot(""), "");

    const std::string temporary = fs::temporaryPath();
    ASSERT_FALSE(temporary.empty());
    // Callers can append "/" and a name without doubling the slash.
    EXPECT_NE(temporary.back(), '/');
    EXPECT_TRUE(fs::is_directory(temporary));
}

TEST_F(Filesystem, TellsKindsApart) {
    const std::string file = make("a.txt");
    const std::string folder = dir("sub");
    const std::string missing = at("missing");
    EXPECT_TRUE(fs::exists(file) && fs::exists(folder));
    EXPECT_FALSE(fs::exists(missing));
    EXPECT_TRUE(fs::is_regular_file(file));
    // A missing path is no error here; the kind queries answer false.
    EXPECT_FALSE(fs::is_regular_file(folder) || fs::is_regular_file(missing));
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_FALSE(fs::is_directory(file) || fs::is_directory(missing));
}

TEST_F(Filesystem, ListsDirectoriesFirstSortedByteForByte) {
    make("b.cendrova_snd");
    make("B.cendrova_snd");
    make("10.cendrova_snd");
    make("9.cendrova_snd");
    make("notes.txt");
    // A folder whose name carries the extension passes the filter, while Bass does not.
    dir("Pads.cendrova_snd");
    dir("Bass");
    // Comparison is by byte, not by number or alphabet: "1" sorts before "9", so 10 comes before
    // 9, and "B" (0x42) before "b" (0x62).
    const std::vector<std::string> filtered = {"Pads.cendrova_snd", "10.cendrova_snd", "9.cendrova_snd",
                                               "B.cendrova_snd", "b.cendrova_snd"};
    EXPECT_EQ(names(fs::fileList(root.string(), "cendrova_snd")), filtered);
    // The extension may be given with its leading dot. By the same rule "." shrinks to an empty
    // extension, which filters nothing.
    EXPECT_EQ(names(fs::fileList(root.string(), ".cendrova_snd")), filtered);
    const std::vector<std::string> all = {"Bass",           "Pads.cendrova_snd", "10.cendrova_snd", "9.cendrova_snd",
                                          "B.cendrova_snd", "b.cendrova_snd",    "notes.txt"};
    EXPECT_EQ(names(fs::fileList(root.string(), "")), all);
    EXPECT_EQ(names(fs::fileList(root.string(), ".")), all);

    // A dangling symbolic link is neither a directory nor a file.
    stdfs::create_symlink(root / "nowhere", root / "link.cendrova_snd");
    EXPECT_EQ(names(fs::fileList(root.string(), "cendrova_snd")), filtered);
}

TEST_F(Filesystem, DirectoryQueriesOfAFileReportTheirLine) {
    const std::string file = make("plain");
    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(fs::fileList(file, "").empty());
    // False also stands for "could not be read", so it does not prove that the directory has
    // entries.
    EXPECT_FALSE(fs::isEmptyDirectory(file));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "fileList: " + file + " Not a directory\n" + "isEmptyDirectory: " + file + " Not a directory\n");

    EXPECT_TRUE(fs::isEmptyDirectory(dir("empty")));
    // By now root holds the file plain and the folder empty.
    EXPECT_FALSE(fs::isEmptyDirectory(root.string()));
}

TEST_F(Filesystem, RelationsFollowTheResolvedPaths) {
    const std::string base = dir("User");
    const std::string child = dir("User/Bass");
    const std::string grandchild = dir("User/Bass/Deep");
    // A directory counts as its own descendant, so a caller that needs a strict relation must
    // compare the two paths as well.
    EXPECT_TRUE(fs::isDescendant(base, base));
    EXPECT_TRUE(fs::isDescendant(grandchild, base));
    // "..hidden" is an ordinary name. Testing a relative path for a leading ".." as mere text
    // would wrongly reject it.
    EXPECT_TRUE(fs::isDescendant(base + "/..hidden", base));
    // The path need not exist yet, so a destination can be checked before it is made.
    EXPECT_TRUE(fs::isDescendant(base + "/not-yet/made", base));
    EXPECT_FALSE(fs::isDescendant(root.string(), base));
    EXPECT_FALSE(fs::isDescendant(base + "/../Other", base));
    // This is the sibling "UserOther". It starts with the same text as base, so a bare prefix
    // comparison would accept it.
    EXPECT_FALSE(fs::isDescendant(base + "Other", base));

    // A link inside the tree that points out of it leads outside.
    stdfs::create_directory_symlink(root, root / "User" / "escape");
    // escape leads to root, so the path resolves to root/secret, outside User, although its text
    // starts with base.
    EXPECT_FALSE(fs::isDescendant(base + "/escape/secret", base));

    // The parent comes first here, while isDescendant takes the inner path first. Just one level
    // counts: a grandchild or the folder itself is refused.
    EXPECT_TRUE(fs::isParent(base, child));
    EXPECT_FALSE(fs::isParent(base, grandchild));
    EXPECT_FALSE(fs::isParent(base, base));
    EXPECT_FALSE(fs::isParent(child, base));
}

TEST_F(Filesystem, RenameMovesButNeverReplaces) {
    const std::string from = make("a.txt", "first");
    const std::string to = at("b.txt");
    EXPECT_TRUE(fs::rename(from, to));
    EXPECT_FALSE(fs::exists(from));
    EXPECT_EQ(fileText(to), "first");

    const std::string other = make("c.txt", "second");
    ::testing::internal::CaptureStderr();
    // The POSIX rename call would silently replace an existing file, so refusing a taken
    // destination needs care of its own. Both files are compared afterwards.
    EXPECT_FALSE(fs::rename(other, to));
    EXPECT_FALSE(fs::rename(at("gone"), at("d.txt")));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "moveItemAtPath:" + other + " -> " + to + " : File exists\n" +
                                                            "moveItemAtPath:" + at("gone") + " -> " + at("d.txt") +
                                                            " : No such file or directory\n");
    EXPECT_EQ(fileText(to), "first");
    EXPECT_EQ(fileText(other), "second");

    make("Bass/Deep/x.txt", "tree");
    EXPECT_TRUE(fs::rename(at("Bass"), at("Lead")));
    EXPECT_EQ(fileText(at("Lead/Deep/x.txt")), "tree");
}

TEST_F(Filesystem, CreateDirectoryWithAndWithoutIntermediates) {
    EXPECT_TRUE(fs::createDirectory(at("one")));
    EXPECT_TRUE(fs::is_directory(at("one")));
    EXPECT_TRUE(fs::createDirectory(at("two/three/four"), true));
    // Repeated on purpose: with intermediates an existing directory is a success, whereas the
    // plain form below fails on "one".
    EXPECT_TRUE(fs::createDirectory(at("two/three/four"), true));
    const std::string file = make("file");

    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(fs::createDirectory(at("one")));
    EXPECT_FALSE(fs::createDirectory(at("five/six")));
    // Intermediates do not help when a file already holds the name.
    EXPECT_FALSE(fs::createDirectory(file, true));
    const std::string lines = ::testing::internal::GetCapturedStderr();
    // The first line is compared whole, up to and including its line break. For the file case
    // below just the start is checked, which leaves the system's reason open.
    EXPECT_EQ(lines.substr(0, lines.find('\n') + 1), "createDirectory:" + at("one") + " : File exists\n");
    EXPECT_NE(lines.find("createDirectory:" + at("five/six") + " : No such file or directory\n"), std::string::npos);
    EXPECT_NE(lines.find("createDirectory:" + file + " : "), std::string::npos);
    EXPECT_TRUE(fs::is_regular_file(file));
}

TEST_F(Filesystem, RemoveTakesTreesAndLinksButNotWhatLinksPointAt) {
    const std::string outside = make("keep/precious.txt", "mine");
    make("Bass/Deep/x.txt");
    // The link sits inside the tree to be removed. Following it would delete precious.txt in keep,
    // so the link itself has to go and its target stay.
    stdfs::create_directory_symlink(root / "keep", root / "Bass" / "link");
    EXPECT_TRUE(fs::removeDirectory(at("Bass")));
    EXPECT_FALSE(fs::exists(at("Bass")));
    EXPECT_EQ(fileText(outside), "mine");
    // Despite its name the function takes a single file too.
    EXPECT_TRUE(fs::removeDirectory(outside));
    EXPECT_FALSE(fs::exists(outside));

    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(fs::removeDirectory(at("gone")));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "removeDirectory: " + at("gone") + " No such file or directory\n");
}

TEST_F(Filesystem, CopyTakesTreesButNeverReplaces) {
    make("Bass/one.cendrova_snd", "1");
    make("Bass/Deep/two.cendrova_snd", "2");
    dir("Bass/Empty");
    // A relative link. The copy must hold the same target text, which read_symlink confirms below;
    // copying the content instead would give a regular file.
    stdfs::create_symlink("one.cendrova_snd", root / "Bass" / "alias");
    EXPECT_TRUE(fs::copyDirectory(at("Bass"), at("Copy")));
    EXPECT_EQ(fileText(at("Copy/one.cendrova_snd")), "1");
    EXPECT_EQ(fileText(at("Copy/Deep/two.cendrova_snd")), "2");
    EXPECT_TRUE(fs::is_directory(at("Copy/Empty")));
    EXPECT_EQ(stdfs::read_symlink(root / "Copy" / "alias"), "one.cendrova_snd");
    EXPECT_TRUE(fs::copyFile(at("Bass/one.cendrova_snd"), at("single")));
    EXPECT_EQ(fileText(at("single")), "1");

    const std::string taken = make("taken", "old");
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(fs::copyFile(at("Bass/one.cendrova_snd"), taken));
    // The destination lies inside the source, so the copy would run into itself. It is refused
    // before Bass/Deep/Bass exists, and the line starts with "copyFile:" as for a single file.
    EXPECT_FALSE(fs::copyDirectory(at("Bass"), at("Bass/Deep/Bass")));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "copyFile: " + at("Bass/one.cendrova_snd") + " -> " + taken +
                                                            " File exists\n" + "copyFile: " + at("Bass") + " -> " +
                                                            at("Bass/Deep/Bass") + " Invalid argument\n");
    EXPECT_EQ(fileText(taken), "old");
    EXPECT_FALSE(fs::exists(at("Bass/Deep/Bass")));
}

TEST_F(Filesystem, AFailedTreeCopyLeavesNothing) {
    make("Bass/a", "a");
    ::mkfifo(at("Bass/pipe").c_str(), 0600);  // not copyable
    ::testing::internal::CaptureStderr();
    // The named pipe makes the copy fail while a is copyable. Whichever is met first, no partly
    // filled Copy may remain.
    EXPECT_FALSE(fs::copyDirectory(at("Bass"), at("Copy")));
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("copyFile: " + at("Bass")), std::string::npos);
    EXPECT_FALSE(fs::exists(at("Copy")));
}

TEST_F(Filesystem, ReadsEveryByte) {
    // Line ends come back as they were written, with no translation of CRLF.
    EXPECT_EQ(fs::readTextFromFile(make("crlf", "a\r\nb\r\n"), true), std::make_pair(true, std::string("a\r\nb\r\n")));
    EXPECT_EQ(fs::readTextFromFile(make("empty", ""), true), std::make_pair(true, std::string()));
    // Long enough to need more than one pass through a small read buffer.
    const std::string big(100000, 'z');
    EXPECT_EQ(fs::readTextFromFile(make("big", big), false).second, big);
}

TEST_F(Filesystem, AFailedReadPrintsItsLineWithoutNewline) {
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(fs::readTextFromFile(at("missing"), true), std::make_pair(false, std::string()));
    // Reading a folder fails as well but prints nothing: the captured text below holds just the
    // line for the missing file.
    EXPECT_EQ(fs::readTextFromFile(dir("folder"), false), std::make_pair(false, std::string()));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "ERROR! : readTextFromFile(" + at("missing") + ") fopen faild.");
}

TEST_F(Filesystem, WriteReplacesTheWholeFileAndLeavesNoTemporary) {
    const std::string file = at("doc.cendrova_snd");
    EXPECT_TRUE(fs::writeTextToFile(file, "a long first text\n", true));
    // The second text is shorter, so an overwrite in place without truncation would leave a tail
    // of the first.
    EXPECT_TRUE(fs::writeTextToFile(file, "short", true));
    EXPECT_EQ(fileText(file), "short");
    // The string has 12 bytes: "before", a zero byte and "after". Writing ends at the zero byte,
    // so six bytes reach the file.
    EXPECT_TRUE(fs::writeTextToFile(file, std::string("before\0after", 12), false));
    EXPECT_EQ(fileText(file), "before");
    // The listing is unfiltered, so a leftover helper file would show up.
    EXPECT_EQ(names(fs::fileList(root.string(), "")), std::vector<std::string>{"doc.cendrova_snd"});

    ::chmod(file.c_str(), 0640);
    // The permission bits set just before must survive, even though the content is replaced as a
    // whole.
    EXPECT_TRUE(fs::writeTextToFile(file, "again", true));
    EXPECT_EQ(stdfs::status(file).permissions(), stdfs::perms(0640));
}

TEST_F(Filesystem, WriteThroughALinkReplacesTheLinkedFile) {
    const std::string real = make("real.txt", "old");
    stdfs::create_symlink("real.txt", root / "link.txt");
    // The write goes to the file behind the link. Putting a new file in the link's own place would
    // turn link.txt into a regular file and leave real.txt with the old text.
    EXPECT_TRUE(fs::writeTextToFile(at("link.txt"), "new", true));
    EXPECT_TRUE(stdfs::is_symlink(root / "link.txt"));
    EXPECT_EQ(fileText(real), "new");
}

TEST_F(Filesystem, AFailedWriteKeepsTheOldFile) {
    const std::string file = make("doc.txt", "precious old contents");
    // Neither a missing parent folder nor a directory as target is worked around; both are plain
    // failures.
    EXPECT_FALSE(fs::writeTextToFile(at("no/such/folder/doc.txt"), "x", true));
    EXPECT_FALSE(fs::writeTextToFile(dir("folder"), "x", true));

    // A file size limit makes the write itself fail part way.
    struct sigaction ignore = {}, previous;
    // Writing past the limit raises SIGXFSZ, which by default ends the process. When it is
    // ignored, the write call returns an error that the function can handle.
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGXFSZ, &ignore, &previous);
    rlimit saved;
    ::getrlimit(RLIMIT_FSIZE, &saved);
    rlimit small = saved;
    // Just the soft limit is lowered, so the process may raise it again without privileges. The
    // text has 34 bytes, so it can't fit into 8.
    small.rlim_cur = 8;
    ::setrlimit(RLIMIT_FSIZE, &small);
    // The result is kept and checked after the limit is lifted, since the limit would also hit
    // test output that goes to a file.
    const bool written = fs::writeTextToFile(file, "a new text longer than eight bytes", true);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    ::sigaction(SIGXFSZ, &previous, nullptr);

    EXPECT_FALSE(written);
    EXPECT_EQ(fileText(file), "precious old contents");
    // folder was made by the second failed write's setup. Beyond it and doc.txt nothing may
    // remain, in particular no half-written helper file.
    EXPECT_EQ(names(fs::fileList(root.string(), "")), (std::vector<std::string>{"folder", "doc.txt"}));
}

TEST_F(Filesystem, LockedReadAndWriteWaitForAnotherHolder) {
    const std::string file = make("doc.txt", "old");
    // flock locks belong to the open file description, so this one also holds back other threads
    // of the same process that open the file themselves.
    const int holder = ::open(file.c_str(), O_RDONLY);
    ASSERT_EQ(::flock(holder, LOCK_EX), 0);

    std::atomic<bool> written{false};
    std::thread writer([&] {
        EXPECT_TRUE(fs::writeTextToFile(file, "new", true));
        written = true;
    });
    // Gives the writer time to reach the lock. A slow thread can't make the check fail; it could
    // at most let an early write go unnoticed.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(written);
    // With false the read does not wait for the lock, and it still sees the old text because the
    // writer is held back.
    EXPECT_EQ(fs::readTextFromFile(file, false).second, "old");
    ::flock(holder, LOCK_UN);
    writer.join();
    EXPECT_EQ(fileText(file), "new");

    ::close(holder);
    // Opened afresh so that the lock is taken on the file that bears the name now, whichever one
    // the write left there.
    const int current = ::open(file.c_str(), O_RDONLY);
    ASSERT_EQ(::flock(current, LOCK_EX), 0);
    std::atomic<bool> read{false};
    std::thread reader([&] {
        EXPECT_EQ(fs::readTextFromFile(file, true).second, "new");
        read = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(read);
    ::close(current);
    // Closing the descriptor above released its lock, so the reader can finish. Joining before
    // that would wait forever.
    reader.join();
}

TEST_F(Filesystem, ConcurrentWritersNeverMixTheirTexts) {
    const std::string file = make("doc.txt", std::string(3000, 'a'));
    // Different letters and lengths make a mixture visible: 1000 times "b" followed by a rest of
    // "a" equals neither text. The file starts out as the first text, so a read before any write
    // is valid too.
    const std::string texts[2] = {std::string(3000, 'a'), std::string(1000, 'b')};
    std::atomic<bool> torn{false};
    std::vector<std::thread> threads;
    for (int writer = 0; writer < 2; ++writer) {
        // writer is captured by value because the loop variable changes while the thread is
        // running.
        threads.emplace_back([&, writer] {
            for (int round = 0; round < 25; ++round) {
                EXPECT_TRUE(fs::writeTextToFile(file, texts[writer], true));
            }
        });
    }
    threads.emplace_back([&] {
        for (int round = 0; round < 200; ++round) {
            const auto [ok, text] = fs::readTextFromFile(file, true);
            // Both sides take the lock, so a read must succeed and return one of the two texts
            // whole. A failed read counts as torn too.
            if (!ok || (text != texts[0] && text != texts[1])) {
                torn = true;
            }
        }
    });
    // Joined before torn and the listing are looked at, so the checks see the final state.
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_FALSE(torn);
    // After 50 replacements by two competing writers, no helper file may be left beside the
    // document.
    EXPECT_EQ(names(fs::fileList(root.string(), "")), std::vector<std::string>{"doc.txt"});
}

}  // namespace
