#ifndef DREVIK_PLATFORM_UI_CABTMIDICENTRALVIEWCONTROLLER_HPP
#define DREVIK_PLATFORM_UI_CABTMIDICENTRALVIEWCONTROLLER_HPP

#include "platform/ui/UIViewController.hpp"

namespace Drevik::UIKit {

// The system's browser of Bluetooth MIDI devices. This platform has no Bluetooth MIDI service, so
// the screen says so, in the middle of a white view, and offers nothing to choose. Main thread
// only.
class CABTMIDICentralViewController : public UIViewController {
public:
    static constexpr const char* kTitle = "Bluetooth MIDI Devices";
    static constexpr const char* kNoDevicesMessage = "No Bluetooth MIDI devices are available here.";

    CABTMIDICentralViewController();

    void loadView() override;
};

}  // namespace Drevik::UIKit

#endif
