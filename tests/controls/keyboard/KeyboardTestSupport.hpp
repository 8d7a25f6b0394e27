#ifndef DREVIK_TESTS_CONTROLS_KEYBOARD_KEYBOARDTESTSUPPORT_HPP
#define DREVIK_TESTS_CONTROLS_KEYBOARD_KEYBOARDTESTSUPPORT_HPP

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "controls/keyboard/Drevik_KeyboardView.hpp"

namespace Drevik::Test {

// Frames of keys are products of single-precision ratios, so they are compared within 1e-4.
inline void expectFrame(const UIKit::CGRect& frame, const UIKit::CGRect& expected) {
    EXPECT_NEAR(frame.origin.x, expected.origin.x, 1e-4);
    EXPECT_NEAR(frame.origin.y, expected.origin.y, 1e-4);
    EXPECT_NEAR(frame.size.width, expected.size.width, 1e-4);
    EXPECT_NEAR(frame.size.height, expected.size.height, 1e-4);
}

// A key container's delegate that writes each message down as "down 60" or "up 60" and runs the
// probe, if one is set, at the moment of each message.
class KeyEventLog : public Foundation::NSObject, public Drevik_KeyViewDelegate {
public:
    void keyDown(Drevik_KeyView& key, Drevik_KeyContainerView& container) override { got("down", key, container); }
    void keyUp(Drevik_KeyView& key, Drevik_KeyContainerView& container) override { got("up", key, container); }

    std::vector<std::string> events;
    std::function<void(Drevik_KeyContainerView&)> probe;

private:
    void got(const char* what, Drevik_KeyView& key, Drevik_KeyContainerView& container) {
        events.push_back(std::string(what) + " " + std::to_string(key.tag()));
        if (probe) probe(container);
    }
};

// A keyboard's delegate that writes each note down as "down 60 127" or "up 60 0".
class NoteLog : public Foundation::NSObject, public Drevik_KeybordDelegate {
public:
    void keyDown(int note, int velocity) override { notes.push_back(text("down", note, velocity)); }
    void keyUp(int note, int velocity) override { notes.push_back(text("up", note, velocity)); }

    std::vector<std::string> notes;

private:
    static std::string text(const char* what, int note, int velocity) {
        return std::string(what) + " " + std::to_string(note) + " " + std::to_string(velocity);
    }
};

}  // namespace Drevik::Test

#endif
