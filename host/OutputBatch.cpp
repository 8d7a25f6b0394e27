/*
 * Holds a command's output files and commits them in turn.
 */
#include "host/OutputBatch.hpp"

namespace Drevik::Host {

// The pointer keeps the returned reference valid while the vector grows.
TemporaryOutputFile& OutputBatch::add(const std::filesystem::path& file) {
    return *files_.emplace_back(std::make_unique<TemporaryOutputFile>(file));
}

void OutputBatch::addText(const std::filesystem::path& file, std::string_view text) {
    add(file).write({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

void OutputBatch::commit() {
    // A commit that throws leaves the later files uncommitted.
    for (const auto& file : files_) file->commit();
    files_.clear();
}

}  // namespace Drevik::Host
