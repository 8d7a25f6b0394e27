// Unpacks arbitrary bytes as a zip archive into an empty folder and checks that nothing lands
// outside it, that nothing but plain files and folders is made, and that a refused archive
// leaves the folder empty.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "fuzz/ScratchFile.hpp"
#include "platform/ziparchive/ZipArchive.hpp"

namespace {

namespace fs = std::filesystem;

void check(bool condition) {
    if (!condition) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    static const Drevik::Fuzz::ScratchFile archive;
    archive.write(bytes, size);

    std::string pattern = (Drevik::Fuzz::temporaryRoot() / "drevik-fuzz-unpack-XXXXXX").string();
    check(::mkdtemp(pattern.data()) != nullptr);
    const fs::path sandbox = pattern;
    const fs::path target = sandbox / "target";
    fs::create_directory(target);

    const bool unpacked = Drevik::ZipArchive::unzip(archive.path(), target.string(), {.bytes = 1 << 20, .entries = 64});

    check(fs::directory_iterator(sandbox) != fs::directory_iterator() &&
          std::next(fs::directory_iterator(sandbox)) == fs::directory_iterator());
    check(unpacked || fs::is_empty(target));
    for (auto item = fs::recursive_directory_iterator(target); item != fs::recursive_directory_iterator(); ++item) {
        const fs::file_status status = item->symlink_status();
        check(fs::is_regular_file(status) || fs::is_directory(status));
        // No staging folder left behind (deeper down, such a name is just an entry's own).
        check(item.depth() > 0 || !item->path().filename().string().starts_with(".unzip-"));
        check((status.permissions() & (fs::perms::set_uid | fs::perms::set_gid | fs::perms::sticky_bit)) ==
              fs::perms::none);
    }
    fs::remove_all(sandbox);
    return 0;
}
