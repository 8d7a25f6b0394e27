#ifndef DREVIK_SCREENS_BROWSER_TYPEDNAME_HPP
#define DREVIK_SCREENS_BROWSER_TYPEDNAME_HPP

#include <cstddef>
#include <string>

namespace Drevik {

// A name the user typed for a document or a folder, checked before anything touches the disk:
// the text with spaces and tabs trimmed from both ends, and what (if anything) keeps it from
// naming one entry of a folder.
struct TypedName {
    enum class Fault {
        NONE,
        EMPTY,              // nothing left after trimming
        CONTROL_CHARACTER,  // a line break, a tab inside, or any other control character
        INVALID_CHARACTER,  // one of FileManager::invalidCharactersForPath
        DOT_NAME,           // "." or "..", which name folders that already exist
        LEADING_DOT,        // a hidden entry, which no listing shows
        TOO_LONG,           // more bytes than a file system takes for one name
    };

    // The longest name, in bytes, that the file systems the instrument runs on take.
    static constexpr std::size_t kMaximumLength = 255;

    // `suffixLength` is what the file's name gets after the typed text (a dot and the document
    // extension for a document), counted against the longest name.
    static TypedName check(const std::string& typed, std::size_t suffixLength = 0);

    explicit operator bool() const { return fault == Fault::NONE; }

    std::string name;
    Fault fault = Fault::NONE;
};

}  // namespace Drevik

#endif
