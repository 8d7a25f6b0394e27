/*
 * Builds zip archives entry by entry through minizip, including ones whose headers disagree with
 * their data, and lists the names an archive holds. Honest entries are compressed and measured by
 * minizip; the others are deflated here with zlib and written raw, because only then does the
 * caller supply the size and CRC.
 */
#include "tests/support/ZipArchives.hpp"

#include <gtest/gtest.h>
#include <minizip/unzip.h>
#include <minizip/zip.h>
#include <zlib.h>

namespace Drevik::Test {

namespace fs = std::filesystem;

// The ASSERT macros return from this function alone, so it must stay void, and a calling test runs
// on after a failure here.
void makeArchive(const fs::path& archive, const std::vector<Entry>& entries) {
    zipFile file = zipOpen64(archive.c_str(), APPEND_STATUS_CREATE);
    ASSERT_NE(file, nullptr);
    for (const Entry& entry : entries) {
        zip_fileinfo info{};
        info.tmz_date = {0, 0, 12, 1, 0, 2024};
        info.external_fa = entry.unixHost ? static_cast<uLong>(entry.mode) << 16 : 0;
        const uLong crc =
            crc32(0, reinterpret_cast<const Bytef*>(entry.content.data()), static_cast<uInt>(entry.content.size()));
        const bool raw = entry.declaredSize >= 0 || entry.wrongCrc;
        std::string payload = entry.content;
        if (raw) {
            // A deflate stream of the content, sized and checked as the entry claims.
            z_stream stream{};
            // Negative window bits give a bare deflate stream without the zlib header and trailer,
            // which is the form a zip entry holds.
            deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
            // deflateBound gives room for the worst case, so a single deflate call with Z_FINISH
            // can end the stream; the string is then cut to the bytes produced.
            payload.assign(deflateBound(&stream, static_cast<uLong>(entry.content.size())), '\0');
            stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(entry.content.data()));
            stream.avail_in = static_cast<uInt>(entry.content.size());
            stream.next_out = reinterpret_cast<Bytef*>(payload.data());
            stream.avail_out = static_cast<uInt>(payload.size());
            deflate(&stream, Z_FINISH);
            payload.resize(stream.total_out);
            deflateEnd(&stream);
        }
        // The high byte of the version field names the host system: 3 for Unix in 0x31e, 0 in
        // 0x14.
        ASSERT_EQ(zipOpenNewFileInZip4_64(file, entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                          Z_DEFAULT_COMPRESSION, raw ? 1 : 0, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY,
                                          entry.password, crc, entry.unixHost ? 0x31e : 0x14, 0, 0),
                  ZIP_OK);
        ASSERT_EQ(zipWriteInFileInZip(file, payload.data(), static_cast<unsigned>(payload.size())), ZIP_OK);
        if (raw) {
            const auto size = entry.declaredSize >= 0 ? static_cast<ZPOS64_T>(entry.declaredSize)
                                                      : static_cast<ZPOS64_T>(entry.content.size());
            // Flipping the lowest bit makes a CRC that is sure to differ from the real one.
            ASSERT_EQ(zipCloseFileInZipRaw64(file, size, entry.wrongCrc ? crc ^ 1 : crc), ZIP_OK);
        } else {
            ASSERT_EQ(zipCloseFileInZip(file), ZIP_OK);
        }
    }
    ASSERT_EQ(zipClose(file, nullptr), ZIP_OK);
}

std::vector<std::string> entryNames(const fs::path& archive) {
    std::vector<std::string> names;
    unzFile file = unzOpen64(archive.c_str());
    if (file == nullptr) {
        return names;
    }
    for (int status = unzGoToFirstFile(file); status == UNZ_OK; status = unzGoToNextFile(file)) {
        char name[1024];
        unz_file_info64 info;
        unzGetCurrentFileInfo64(file, &info, name, sizeof name, nullptr, 0, nullptr, 0);
        names.push_back(name);
    }
    unzClose(file);
    return names;
}

}  // namespace Drevik::Test
