/*
 * Keeps a registry of parameters, passes their changes to observers, and writes and reads them as
 * tab-separated lines. Reading first resets the matching parameters, then sends each name and
 * value through the optional converter and applyPair to the parameter, whose changes come back
 * here as notifications. Three-field lines of old texts are rewritten into that same path. The
 * registry holds bare pointers, which parameters add and remove themselves.
 */
#include "engine/ParameterManager.hpp"

#include <optional>
#include <string_view>

#include "engine/NumberText.hpp"
#include "engine/TextSplit.hpp"

namespace Drevik {
namespace {

// Lets observers tell where a change came from; the reset and the lines read after it carry the
// same token.
ParameterObserver::Token loadToken(SerializeWhere where) {
    return where == SerializeWhere::AU_HOST ? ParameterObserver::TOKEN_HOST : ParameterObserver::TOKEN_DOCUMENT;
}

std::optional<Parameter::Type> oldFormatType(std::string_view word) {
    if (word == "sint") return Parameter::Type::SINT;
    if (word == "uint") return Parameter::Type::UINT;
    if (word == "sfloat") return Parameter::Type::SFLOAT;
    if (word == "ufloat") return Parameter::Type::UFLOAT;
    if (word == "bool") return Parameter::Type::BOOL;
    return std::nullopt;
}

enum class HeaderVersion { ABSENT, READ, UNREADABLE };

// The version items of a header field such as "version:2" or "version:2|other:x"; the last
// "version" item counts.
HeaderVersion readHeaderVersion(std::string_view field, int& version) {
    HeaderVersion found = HeaderVersion::ABSENT;
    for (std::string_view item : TextSplit::fields(field, '|')) {
        const auto pieces = TextSplit::fields(item, ':');
        if (pieces.size() < 2 || pieces[0] != "version") {
            continue;
        }
        const auto number = NumberText::parseInt(pieces[1]);
        // Stops at once, even when an earlier item gave a version; the caller then gives up the
        // whole text.
        if (!number) {
            return HeaderVersion::UNREADABLE;
        }
        version = *number;
        found = HeaderVersion::READ;
    }
    return found;
}

}  // namespace

ParameterManager::ParameterManager(std::string name, int version, ParameterConverter* converter)
    : name_(std::move(name)), version_(version), converter_(converter) {}

ParameterManager::~ParameterManager() {
    // Walks attached_, not parameters_: a parameter whose id was taken over by a later one is
    // found only here, and would otherwise keep a dangling pointer to this manager.
    for (Parameter* parameter : attached_) {
        parameter->detachFromManager();
    }
}

void ParameterManager::registerParameter(Parameter* parameter) {
    parameters_[parameter->id()] = parameter;
    attached_.insert(parameter);
}

void ParameterManager::unregisterParameter(Parameter* parameter) {
    attached_.erase(parameter);
    auto found = parameters_.find(parameter->id());
    // The entry may belong to a later parameter with the same id, and removing the earlier one
    // must not take it away.
    if (found != parameters_.end() && found->second == parameter) {
        parameters_.erase(found);
    }
}

void ParameterManager::addObserver(ParameterObserver* observer) {
    std::lock_guard guard(observerMutex_);
    observers_.insert(observer);
}

void ParameterManager::removeObserver(ParameterObserver* observer) {
    // Waits for a notification round on another thread to end, so the observer gets no further
    // calls once this returns.
    std::lock_guard guard(observerMutex_);
    observers_.erase(observer);
}

void ParameterManager::didChangeParam(const Parameter* /*parameter*/) {}

void ParameterManager::didChangeParam_callFrom_parameter(const Parameter* parameter, Token token,
                                                         AutomationEventType type) {
    // The manager's own hook runs before the observers and outside observerMutex_. The mutex is
    // then held through all the callbacks.
    didChangeParam(parameter);
    std::lock_guard guard(observerMutex_);
    for (ParameterObserver* observer : observers_) {
        observer->didChangeParam(parameter, token, type);
    }
}

Parameter* ParameterManager::getParameter(int id) {
    auto found = parameters_.find(id);
    return found == parameters_.end() ? nullptr : found->second;
}

const Parameter* ParameterManager::getParameter(int id) const {
    auto found = parameters_.find(id);
    return found == parameters_.end() ? nullptr : found->second;
}

Parameter* ParameterManager::getParameter(const std::string& serializedName) {
    // Asks each parameter, since an override may accept more names than the one it writes. The
    // const overload compares serializedName() alone.
    for (auto& [id, parameter] : parameters_) {
        if (parameter->isSupportedSerializedName(serializedName)) {
            return parameter;
        }
    }
    return nullptr;
}

const Parameter* ParameterManager::getParameter(const std::string& serializedName) const {
    for (const auto& [id, parameter] : parameters_) {
        if (parameter->serializedName() == serializedName) {
            return parameter;
        }
    }
    return nullptr;
}

std::string ParameterManager::serialize(SerializeWhat what, SerializeWhere /*where*/) {
    std::string lines;
    for (const auto& [id, parameter] : parameters_) {
        if (parameter->hasOption(Parameter::Options::NO_SERIALIZE) || !sharesBit(parameter->contentMask(), what)) {
            continue;
        }
        lines += parameter->serializedName();
        lines += '\t';
        lines += NumberText::fixed(parameter->normalizedValue());
        lines += '\n';
    }
    // When no parameter matches, the result is empty rather than a lone header.
    if (lines.empty()) {
        return lines;
    }
    return name_ + "\tversion:" + NumberText::integer(version_) + "\n" + lines;
}

bool ParameterManager::deserialize(SerializeWhat what, const std::string& text, SerializeWhere where) {
    if (text.empty()) {
        return false;
    }
    // Resets first, so that a parameter missing from the text ends at its default and not at its
    // former value. The reset has already happened when an unreadable version makes this method
    // answer false.
    initialize(what, where);

    const Token token = loadToken(where);
    // Stays below zero when the header is absent or names no version, which is what lets
    // three-field lines through below.
    int version = -1;
    bool result = true;
    const auto lines = TextSplit::lines(text);
    for (std::size_t index = 0; index < lines.size(); ++index) {
        const auto fields = TextSplit::fields(lines[index], '\t');
        if (index == 0 && fields.size() == 2 && fields[0] == name_) {
            if (readHeaderVersion(fields[1], version) == HeaderVersion::UNREADABLE) {
                return false;
            }
            continue;
        }
        if (fields.size() == 2) {
            // A failed line turns the answer false but does not stop the lines after it from being
            // applied.
            result &= deserialize(what, std::string(fields[0]), std::string(fields[1]), version, token);
        } else if (fields.size() == 3 && version < 0) {
            result &= deserializeOldVersionFormat(what, std::string(fields[0]), std::string(fields[1]),
                                                  std::string(fields[2]), version, token);
        }
    }
    return result;
}

void ParameterManager::initialize(SerializeWhat what, SerializeWhere where) {
    const Token token = loadToken(where);
    for (auto& [id, parameter] : parameters_) {
        if (parameter->hasOption(Parameter::Options::KEEP_ON_INITIALIZE) ||
            !sharesBit(parameter->contentMask(), what)) {
            continue;
        }
        parameter->setNormalizedValue(parameter->normalizedDefaultValue(), token, AutomationEventType::NO_GESTURE);
    }
}

bool ParameterManager::deserialize(SerializeWhat what, const std::string& name, const std::string& value, int version,
                                   Token token) {
    if (converter_ != nullptr) {
        converter_->convertedPairs().clear();
        // True with an empty list drops the pair and counts as success. Converted pairs go
        // straight to applyPair, so they are not converted a second time.
        if (converter_->convert(name, value, version)) {
            bool result = true;
            // A copy: applying a pair must not see the list change under it.
            const ParameterConverter::NameValueList converted = converter_->convertedPairs();
            for (const auto& [convertedName, convertedValue] : converted) {
                result &= applyPair(what, convertedName, convertedValue, version, token);
            }
            return result;
        }
    }
    return applyPair(what, name, value, version, token);
}

bool ParameterManager::applyPair(SerializeWhat what, const std::string& name, const std::string& value, int version,
                                 Token token) {
    Parameter* parameter = getParameter(name);
    // An unknown or excluded name is skipped and counts as success, so it does not spoil the
    // answer for the whole text.
    if (parameter == nullptr || parameter->hasOption(Parameter::Options::NO_DESERIALIZE) ||
        !sharesBit(parameter->contentMask(), what)) {
        return true;
    }
    return parameter->deserialize(name, value, version, token);
}

bool ParameterManager::deserializeOldVersionFormat(SerializeWhat what, const std::string& name,
                                                   const std::string& typeWord, const std::string& value, int version,
                                                   Token token) {
    const auto number = NumberText::parseFloat(value);
    const auto type = oldFormatType(typeWord);
    // The parameter is not touched here and keeps what initialize left in it.
    if (!number || !type) {
        return false;
    }
    // Old lines hold concrete values. Type "bool" with value "3" gives 1, then the text
    // "1.000000", which takes the ordinary path, converter included.
    const float normalized = Parameter::concreteToNormalizedValue(*type, *number);
    return deserialize(what, name, NumberText::fixed(normalized), version, token);
}

}  // namespace Drevik
