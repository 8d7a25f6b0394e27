#ifndef DREVIK_ENGINE_PARAMETERMANAGER_HPP
#define DREVIK_ENGINE_PARAMETERMANAGER_HPP

#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "engine/Parameter.hpp"
#include "engine/ParameterConverter.hpp"
#include "engine/ParameterObserver.hpp"
#include "engine/Serializer.hpp"

namespace Drevik {

// The registry of one engine's parameters (by id, in id order), the fan-out of every notified
// change to the observers, and the reader and writer of the "Parameters" section:
//
//     <name> TAB "version:" <version>
//     <serialised name> TAB <normalised value, six decimals>     (one line per parameter)
//
// The id map is built while the engine is constructed and is not locked; the observer set has
// its own recursive lock, taken after the changing parameter's lock.
class ParameterManager : public Serializer {
public:
    using Token = ParameterObserver::Token;
    using ParameterMap = std::map<int, Parameter*>;

    ParameterManager(std::string name, int version, ParameterConverter* converter = nullptr);
    ParameterManager(const ParameterManager&) = delete;
    ParameterManager& operator=(const ParameterManager&) = delete;
    // Parameters that outlive the manager are detached: they no longer notify nor unregister.
    ~ParameterManager() override;

    // The section text of every parameter whose mask shares a bit with what and that is not
    // NO_SERIALIZE; empty (no header either) when there is none.
    std::string serialize(SerializeWhat what, SerializeWhere where) override;
    // Resets the covered parameters, then applies the text. False for an empty text (nothing
    // changes), an unreadable version (the read stops) or any value line that failed.
    bool deserialize(SerializeWhat what, const std::string& text, SerializeWhere where) override;
    // Every covered parameter that is not KEEP_ON_INITIALIZE back to its default.
    void initialize(SerializeWhat what, SerializeWhere where) override;

    // Called for every notified change before the observers; does nothing here.
    virtual void didChangeParam(const Parameter* parameter);

    const std::string& name() const { return name_; }
    int version() const { return version_; }

    // Observers must not add or remove observers from within didChangeParam.
    void addObserver(ParameterObserver* observer);
    void removeObserver(ParameterObserver* observer);

    Parameter* getParameter(int id);
    const Parameter* getParameter(int id) const;
    // The first parameter in id order that supports the name.
    Parameter* getParameter(const std::string& serializedName);
    const Parameter* getParameter(const std::string& serializedName) const;
    const ParameterMap& getParameterMap() const { return parameters_; }

    const std::vector<int>& importantParameters() const { return importantParameters_; }
    void setImportantParameters(std::vector<int> ids) { importantParameters_ = std::move(ids); }

    // One name/value pair, through the converter when one is set. A name that no parameter has,
    // or a parameter that what or NO_DESERIALIZE leaves out, is accepted without change.
    bool deserialize(SerializeWhat what, const std::string& name, const std::string& value, int version, Token token);
    // One line of the old three-field format: the concrete value with a type word ("sint",
    // "uint", "sfloat", "ufloat", "bool"), converted by the type's own bounds.
    bool deserializeOldVersionFormat(SerializeWhat what, const std::string& name, const std::string& typeWord,
                                     const std::string& value, int version, Token token);

    // A parameter's notification; not for other callers.
    void didChangeParam_callFrom_parameter(const Parameter* parameter, Token token, AutomationEventType type);

private:
    friend class Parameter;
    void registerParameter(Parameter* parameter);
    void unregisterParameter(Parameter* parameter);
    bool applyPair(SerializeWhat what, const std::string& name, const std::string& value, int version, Token token);

    const std::string name_;
    const int version_;
    std::set<ParameterObserver*> observers_;
    mutable std::recursive_mutex observerMutex_;
    ParameterConverter* converter_;
    ParameterMap parameters_;
    // Every live parameter built on this manager, also those whose id a newer one took over.
    std::set<Parameter*> attached_;
    std::vector<int> importantParameters_;
};

}  // namespace Drevik

#endif
