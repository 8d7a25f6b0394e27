/*
 * Keeps one object's attributes as key and text pairs, lets decoding constructors claim them, and
 * reports what went wrong. The loader fills it with addValue, the constructor runs its decode
 * calls, and problem() is asked last, since an attribute counts as unknown until some decode has
 * taken it. Lookups for decoding pass through take(), which marks the pair as read, and failures
 * go to fail().
 */
#include "platform/ui/NSCoder.hpp"

#include <algorithm>

#include "platform/ui/UIImage.hpp"

namespace Drevik::UIKit {

NSCoder::NSCoder(std::string className, const Foundation::NSBundle* bundle)
    : className_(std::move(className)), bundle_(bundle) {}

void NSCoder::addValue(std::string key, std::string text) { values_.push_back({std::move(key), std::move(text)}); }

// A bad value wins over an unread key. When a key was added twice, take() reaches just the first
// pair, so the second stays unread and is reported here.
std::string NSCoder::problem() const {
    if (!firstProblem_.empty()) return firstProblem_;
    for (const Value& value : values_) {
        if (!value.read) return "unknown attribute '" + value.key + "' of " + className_;
    }
    return {};
}

// Asking does not mark the key as read, so a key that is tested but not decoded still ends up in
// problem().
bool NSCoder::containsValueForKey(const std::string& key) const {
    return std::any_of(values_.begin(), values_.end(), [&key](const Value& value) { return value.key == key; });
}

// The pointer refers into values_, so it must not be kept across an addValue, which can move the
// elements.
const std::string* NSCoder::take(const std::string& key) {
    for (Value& value : values_) {
        if (value.key == key) {
            value.read = true;
            return &value.text;
        }
    }
    return nullptr;
}

void NSCoder::fail(const std::string& key, const std::string& text, const char* expected) {
    // Later failures are dropped, so the message names the first bad value in decoding order.
    if (firstProblem_.empty()) {
        firstProblem_ = "attribute '" + key + "' of " + className_ + " takes " + expected + ", not '" + text + "'";
    }
}

bool NSCoder::decode(const std::string& key, std::shared_ptr<UIImage>& image) {
    const std::string* text = take(key);
    if (!text) return false;
    std::shared_ptr<UIImage> found = UIImage::imageNamed(*text, bundle_);
    if (!found) {
        fail(key, *text, interfaceValueDescription<std::shared_ptr<UIImage>>());
        return false;
    }
    image = std::move(found);
    return true;
}

bool NSCoder::decodeFlags(const std::string& key, std::uint32_t& value,
                          const std::vector<std::pair<const char*, std::uint32_t>>& names) {
    const std::string* text = take(key);
    if (!text) return false;
    std::uint32_t bits = 0;
    std::size_t position = 0;
    while (position < text->size()) {
        if ((*text)[position] == ' ') {
            ++position;
            continue;
        }
        // With no further space find gives npos, which min turns into the end of the text.
        const std::size_t end = std::min(text->find(' ', position), text->size());
        const std::string word = text->substr(position, end - position);
        const auto named = std::find_if(names.begin(), names.end(), [&word](const auto& n) { return word == n.first; });
        if (named == names.end()) {
            fail(key, *text, "names of its flags");
            return false;
        }
        bits |= named->second;
        position = end;
    }
    // Written after all words are known, so a bad word leaves the caller's value as it was; an
    // empty text succeeds with 0.
    value = bits;
    return true;
}

}  // namespace Drevik::UIKit
