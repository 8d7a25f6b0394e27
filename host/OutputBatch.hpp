#ifndef DREVIK_HOST_OUTPUTBATCH_HPP
#define DREVIK_HOST_OUTPUTBATCH_HPP

#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "host/TemporaryOutputFile.hpp"

namespace Drevik::Host {

// The files one run of a command writes, each under a temporary name until commit() puts them
// all in place, in the order they were added (a later file of the same name wins). Whatever is
// not committed leaves nothing behind. Errors throw FileError.
class OutputBatch {
public:
    TemporaryOutputFile& add(const std::filesystem::path& file);
    void addText(const std::filesystem::path& file, std::string_view text);
    void commit();

private:
    std::vector<std::unique_ptr<TemporaryOutputFile>> files_;
};

}  // namespace Drevik::Host

#endif
