#ifndef DREVIK_PLATFORM_UI_UINIB_HPP
#define DREVIK_PLATFORM_UI_UINIB_HPP

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/NSBundle.hpp"
#include "platform/ui/UIKitTypes.hpp"

namespace Drevik::UIKit {

// What went wrong with an interface file: the file, the line (0 when the file as a whole is at
// fault) and what.
struct NibError {
    std::string file;
    int line = 0;
    std::string message;
    // "FILE:LINE: MESSAGE" (no line when it is 0).
    std::string description() const;
};

// The name interface files give a single control event ("touchUpInside"); empty for any other
// value.
std::string_view controlEventName(UIControlEvents event);

// An interface file: objects described in XML, made and connected on request.
//
//   <interface>
//     <owner class="PanelController">            (the owner's class, when the file connects it)
//       <outlet name="view" destination="panel"/>
//     </owner>
//     <object class="UIView" id="panel" frame="0 0 320 200" backgroundColor="#202830">
//       <object class="UIButton" id="close" frame="10 10 80 30" title="Close">
//         <action event="touchUpInside" selector="actionClose:" target="owner"/>
//       </object>
//       <attribute name="layer.cornerRadius" value="6"/>
//       <outlet name="closeButton" destination="close"/>
//     </object>
//   </interface>
//
// Each <object> names its class (UIClassRegistry) and, optionally, an id. Its other XML
// attributes are its archived properties, read by the class's decoding constructor (NSCoder);
// objects nested in a view are its subviews. Inside an object: <attribute name value> sets a
// registered property once everything is built (a runtime attribute); <outlet name destination>
// connects the object's outlet to an object of the file by id or to "owner"; <action event
// selector target> makes a control send the action for the events (names of the control events,
// separated by spaces, such as "touchUpInside valueChanged") to "owner", an object by id, or
// "firstResponder" (up the responder chain). <owner> holds the owner's outlets.
//
// A view's <gestureRecognizer class=...> (any attributes its class reads, an id, and its own
// <action selector target> with no event, <outlet> and <attribute> elements) is a recogniser the
// view is given once the actions are connected:
//     <gestureRecognizer class="UISwipeGestureRecognizer" direction="left">
//       <action selector="handleSwipeLeftGesture:" target="owner"/>
//     </gestureRecognizer>
// A view's <constraint> (class NSLayoutConstraint unless named; an id; the attributes its
// decoding constructor reads; a view of the file as the outlet secondItem) has the view as its
// first item and is made active then, unless it says active="false":
//     <constraint id="headerLeft" attribute="leading" to="safeArea" constant="16"/>
//     <constraint attribute="width" to="self" toAttribute="height" multiplier="1.5"/>
// A constraint to the superview of a view at the top of the file is an error. Autoresizing masks
// are the views' attribute autoresizingMask ("flexibleWidth flexibleTopMargin" ...).
//
// Loading follows the platform: every object is built children first through its decoding
// constructor, so a view's subviews exist when its constructor runs (and are not added through
// addSubview); then the runtime attributes are set, the outlets and the actions connected, the
// recognisers and constraints attached, and awakeFromNib is sent to every object in document order. Anything
// wrong (malformed XML, an unknown element, class, attribute, outlet, destination, event or
// action, a bad value, a missing file) is reported with the file and line, and then nothing is
// loaded and the owner is left as it was.
class UINib {
public:
    // NAME.xml in the Interface folder of the bundle, or of the default bundle for none.
    static std::shared_ptr<UINib> nibWithNibName(const std::string& name,
                                                 std::shared_ptr<const Foundation::NSBundle> bundle);
    // The file at the path; pictures named in it are looked up in the bundle.
    static std::shared_ptr<UINib> nibWithContentsOfFile(const std::string& path,
                                                        std::shared_ptr<const Foundation::NSBundle> bundle);
    // The bundle files are looked up in when none is given (the plug-in's resources, as a rule);
    // none at first.
    static void setDefaultBundle(std::shared_ptr<const Foundation::NSBundle> bundle);
    static std::shared_ptr<const Foundation::NSBundle> defaultBundle();

    // The file's path (for a file that could not be found, the name it was looked up by).
    const std::string& path() const { return path_; }

    // Makes the file's objects with the owner (none: the owner's connections are left out) and
    // answers the top-level objects in document order; on an error, none, with the error written
    // to `error` when one is given (whose message stays empty on success).
    std::vector<std::shared_ptr<NSObject>> instantiateWithOwner(NSObject* owner, NibError* error = nullptr) const;

private:
    UINib(std::string path, bool found, std::shared_ptr<const Foundation::NSBundle> bundle)
        : path_(std::move(path)), found_(found), bundle_(std::move(bundle)) {}

    std::string path_;
    bool found_;
    std::shared_ptr<const Foundation::NSBundle> bundle_;
};

}  // namespace Drevik::UIKit

#endif
