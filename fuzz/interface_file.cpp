// Reads arbitrary bytes as an interface file: loading never crashes, and either gives objects
// and no error or an error, naming a line of the file, and no objects. What loads is laid out.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "platform/ui/UINib.hpp"
#include "platform/ui/UIView.hpp"
#include "ScratchFile.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Drevik::Fuzz::ScratchFile file;
    file.write(data, size);
    Drevik::UIKit::NibError error;
    const auto objects =
        Drevik::UIKit::UINib::nibWithContentsOfFile(file.path(), nullptr)->instantiateWithOwner(nullptr, &error);
    if (!error.message.empty()) {
        if (!objects.empty()) std::abort();
        const auto lines = std::count(data, data + size, '\n') + 1;
        if (error.line < 0 || error.line > lines) std::abort();
        return 0;
    }
    for (const auto& object : objects) {
        if (auto* view = dynamic_cast<Drevik::UIKit::UIView*>(object.get())) view->layoutIfNeeded();
    }
    return 0;
}
