#ifndef DREVIK_SCREENS_DREVIK_MAINVIEWCONTROLLER_HPP
#define DREVIK_SCREENS_DREVIK_MAINVIEWCONTROLLER_HPP

#include "screens/Drevik_ViewController.hpp"

namespace Drevik {

// The base of every main screen: a parameter-bound screen that says what it shows, for the
// settings screen to choose the panels it offers.
class Drevik_MainViewController : public Drevik_ViewController {
public:
    using Drevik_ViewController::Drevik_ViewController;

    static void registerClass(UIKit::UIClassRegistry& registry);

    virtual bool hasKnob() const { return true; }
    virtual bool hasKeyboard() const { return false; }
};

}  // namespace Drevik

#endif
