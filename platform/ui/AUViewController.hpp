#ifndef DREVIK_PLATFORM_UI_AUVIEWCONTROLLER_HPP
#define DREVIK_PLATFORM_UI_AUVIEWCONTROLLER_HPP

#include "platform/ui/UIViewController.hpp"

namespace Drevik::UIKit {

// The view controller an audio-unit extension shows inside its host.
class AUViewController : public UIViewController {};

}  // namespace Drevik::UIKit

#endif
