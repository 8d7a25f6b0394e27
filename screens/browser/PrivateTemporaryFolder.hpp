#ifndef DREVIK_SCREENS_BROWSER_PRIVATETEMPORARYFOLDER_HPP
#define DREVIK_SCREENS_BROWSER_PRIVATETEMPORARYFOLDER_HPP

#include <boost/filesystem/path.hpp>
#include <memory>
#include <string>

namespace Drevik {

// A folder of its own under the system's temporary directory, made fresh with a name no one else
// has and readable by this user alone (mode 0700), and removed with all it holds when the object
// goes. What is written into it cannot be read, replaced or planted beforehand by another user of
// the machine, as a fixed name in the shared temporary directory could.
class PrivateTemporaryFolder {
public:
    // A new folder named after the prefix and a random tail; none when it cannot be made.
    static std::unique_ptr<PrivateTemporaryFolder> create(const std::string& prefix);

    PrivateTemporaryFolder(const PrivateTemporaryFolder&) = delete;
    PrivateTemporaryFolder& operator=(const PrivateTemporaryFolder&) = delete;
    ~PrivateTemporaryFolder();

    const boost::filesystem::path& path() const { return path_; }

private:
    explicit PrivateTemporaryFolder(boost::filesystem::path folder) : path_(std::move(folder)) {}

    boost::filesystem::path path_;
};

}  // namespace Drevik

#endif
