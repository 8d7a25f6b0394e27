#ifndef DREVIK_ENGINE_PRESETDOCFILEMANAGEROBSERVER_HPP
#define DREVIK_ENGINE_PRESETDOCFILEMANAGEROBSERVER_HPP

#include <string>

namespace Drevik {

class iPresetDocFileManager;

// Told by a document library, on the thread that navigated, whenever its current place changed.
class PresetDocFileManagerObserver {
public:
    virtual ~PresetDocFileManagerObserver() = default;

    // directory is the library's new currentDirectory().
    virtual void didChangeDirectory(const iPresetDocFileManager* manager, const std::string& directory) = 0;
};

}  // namespace Drevik

#endif
