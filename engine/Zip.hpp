#ifndef DREVIK_ENGINE_ZIP_HPP
#define DREVIK_ENGINE_ZIP_HPP

#include <boost/filesystem/path.hpp>

// Packs of documents. All archive work of the document libraries goes through these two.
namespace Drevik {

// Writes the archive anew from the source: a folder as every file below it under the folder's
// own name and "/", anything else as the one file under its own name. True when the archive
// was written completely.
bool zip(const boost::filesystem::path& source, const boost::filesystem::path& archive);

// Unpacks every entry of the archive under the destination, an existing folder, replacing
// files of the same name. Entries that would land outside it are never written, and a failure
// leaves nothing half written.
bool unzip(const boost::filesystem::path& archive, const boost::filesystem::path& destination);

}  // namespace Drevik

#endif
