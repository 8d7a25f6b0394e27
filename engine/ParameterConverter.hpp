#ifndef DREVIK_ENGINE_PARAMETERCONVERTER_HPP
#define DREVIK_ENGINE_PARAMETERCONVERTER_HPP

#include <string>
#include <utility>
#include <vector>

namespace Drevik {

// Translates names and values of older documents while a "Parameters" section is read.
class ParameterConverter {
public:
    using NameValueList = std::vector<std::pair<std::string, std::string>>;

    virtual ~ParameterConverter() = default;

    // Answers true when it translated the pair into convertedPairs() (which may stay empty);
    // false means the pair is taken unchanged. The manager empties the list before each call.
    virtual bool convert(const std::string& name, const std::string& value, int version) = 0;

    NameValueList& convertedPairs() { return converted_; }
    const NameValueList& convertedPairs() const { return converted_; }

private:
    NameValueList converted_;
};

}  // namespace Drevik

#endif
