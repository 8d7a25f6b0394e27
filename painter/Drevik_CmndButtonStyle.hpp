#ifndef DREVIK_PAINTER_DREVIK_CMNDBUTTONSTYLE_HPP
#define DREVIK_PAINTER_DREVIK_CMNDBUTTONSTYLE_HPP

#include <string>

namespace Drevik {

// What a look reads of a command button to colour it: the name of the icon it shows and its
// style number. The command button of the controls implements it and passes itself; the painter
// knows no control.
class Drevik_CmndButtonStyle {
public:
    // Empty while no name is set.
    virtual std::string imageName() const = 0;
    // 0 until an interface file or a screen sets it.
    virtual int variation() const = 0;

protected:
    ~Drevik_CmndButtonStyle() = default;
};

}  // namespace Drevik

#endif
