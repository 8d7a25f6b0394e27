#ifndef DREVIK_TESTS_CONTROLS_KITFIXTURES_HPP
#define DREVIK_TESTS_CONTROLS_KITFIXTURES_HPP

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls/Drevik_Button.hpp"
#include "controls/Drevik_CmndButton.hpp"
#include "controls/Drevik_RadioButtonCntnr.hpp"
#include "controls/Drevik_ScalableContentView.hpp"
#include "platform/ui/UIClassRegistry.hpp"
#include "platform/ui/UINib.hpp"
#include "tests/support/TemporaryHome.hpp"

namespace Drevik::Test {

inline void registerKitClasses() {
    UIKit::UIClassRegistry& registry = UIKit::UIClassRegistry::shared();
    Drevik_CmndButton::registerClass(registry);
    Drevik_Button::registerClass(registry);
    Drevik_SideEdgeButton::registerClass(registry);
    Drevik_RadioButtonCntnr::registerClass(registry);
    Drevik_ScalableContentView::registerClass(registry);
}

// Writes down what a control shows at the moment it sends an action: its value and gesture
// state, as the reader given to listenTo sees them.
class ActionLog : public Foundation::NSObject {
public:
    struct Entry {
        double value = 0;
        int gestureState = 0;
        bool operator==(const Entry&) const = default;
        friend std::ostream& operator<<(std::ostream& out, const Entry& entry) {
            return out << "{" << entry.value << ", state " << entry.gestureState << "}";
        }
    };
    using Reader = std::function<Entry(UIKit::UIControl&)>;

    static void registerClass() {
        UIKit::UIClassRegistry::shared()
            .add<ActionLog>("TestActionLog", "NSObject")
            .action("acted:", &ActionLog::acted);
    }
    void listenTo(UIKit::UIControl& control, Reader reader,
                  UIKit::UIControlEvents events = UIKit::UIControlEventValueChanged) {
        registerClass();
        reader_ = std::move(reader);
        control.addTarget(this, "acted:", events);
    }
    void acted(UIKit::UIControl* sender) { entries.push_back(reader_(*sender)); }

    std::vector<Entry> entries;

private:
    Reader reader_;
};

// The top-level objects of an interface file of the given text (failing the test on an error).
inline std::vector<std::shared_ptr<Foundation::NSObject>> loadInterface(const std::string& text,
                                                                        Foundation::NSObject* owner = nullptr) {
    TemporaryHome home;
    const auto file = home.write("Interface/Case.xml", text);
    UIKit::NibError error;
    auto objects = UIKit::UINib::nibWithContentsOfFile(file.string(), nullptr)->instantiateWithOwner(owner, &error);
    EXPECT_EQ(error.message, "") << error.description();
    return objects;
}

// The first top-level object of the file as T.
template <class T>
std::shared_ptr<T> loadFirst(const std::string& text) {
    const auto objects = loadInterface(text);
    return objects.empty() ? nullptr : std::dynamic_pointer_cast<T>(objects.front());
}

}  // namespace Drevik::Test

#endif
