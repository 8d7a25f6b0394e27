#ifndef DREVIK_PLATFORM_UI_NSCODER_HPP
#define DREVIK_PLATFORM_UI_NSCODER_HPP

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/foundation/NSBundle.hpp"
#include "platform/ui/InterfaceValues.hpp"

namespace Drevik::UIKit {

class UIImage;
class UIView;

// What a decoding constructor reads its archived properties from: one object of an interface
// file. Keys are the object's XML attributes, written as InterfaceValues describes. Each decode
// writes its result only when the key is present and its value valid, and answers whether it did;
// a value that does not parse is remembered as an error. The
// loader refuses a file whose objects leave a key unread (an unknown attribute) or hold a bad
// value. The subviews of a view object are built before it and taken by UIView's constructor.
class NSCoder {
public:
    NSCoder(std::string className, const Foundation::NSBundle* bundle);
    NSCoder(const NSCoder&) = delete;
    NSCoder& operator=(const NSCoder&) = delete;

    // ---- For the loader
    void addValue(std::string key, std::string text);
    void setSubviews(std::vector<std::shared_ptr<UIView>> subviews) { subviews_ = std::move(subviews); }
    // The first bad value or the first key nobody read, as a message; empty when there is none.
    std::string problem() const;

    // ---- For decoding constructors
    bool containsValueForKey(const std::string& key) const;
    template <class T>
    bool decode(const std::string& key, T& value) {
        const std::string* text = take(key);
        if (!text) return false;
        if (parseInterfaceValue(*text, value)) return true;
        fail(key, *text, interfaceValueDescription<T>());
        return false;
    }
    // A picture of the file's bundle by name; a name with no picture is an error.
    bool decode(const std::string& key, std::shared_ptr<UIImage>& image);
    // One of the names of the table.
    template <class Enum>
    bool decodeEnum(const std::string& key, Enum& value, const std::vector<std::pair<const char*, Enum>>& names) {
        const std::string* text = take(key);
        if (!text) return false;
        for (const auto& [name, named] : names) {
            if (*text == name) {
                value = named;
                return true;
            }
        }
        fail(key, *text, "one of its names");
        return false;
    }
    // Names of the table's bits separated by spaces (none for no bits).
    bool decodeFlags(const std::string& key, std::uint32_t& value,
                     const std::vector<std::pair<const char*, std::uint32_t>>& names);
    // The object's subviews, once; empty for any later call.
    std::vector<std::shared_ptr<UIView>> decodeSubviews() { return std::exchange(subviews_, {}); }

    const Foundation::NSBundle* bundle() const { return bundle_; }

private:
    struct Value {
        std::string key;
        std::string text;
        bool read = false;
    };

    const std::string* take(const std::string& key);
    void fail(const std::string& key, const std::string& text, const char* expected);

    std::string className_;
    const Foundation::NSBundle* bundle_;
    std::vector<Value> values_;
    std::vector<std::shared_ptr<UIView>> subviews_;
    std::string firstProblem_;
};

}  // namespace Drevik::UIKit

#endif
