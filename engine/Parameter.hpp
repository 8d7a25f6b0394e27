#ifndef DREVIK_ENGINE_PARAMETER_HPP
#define DREVIK_ENGINE_PARAMETER_HPP

#include <atomic>
#include <cstdint>
#include <string>

#include "engine/AutomationEventType.hpp"
#include "engine/BitMask.hpp"
#include "engine/Lockable.hpp"
#include "engine/ParameterObserver.hpp"
#include "engine/Serializer.hpp"

namespace Drevik {

class ParameterManager;

// One numbered engine parameter: a normalised value 0..1 standing for a concrete value of one
// of five types, with display and serialised names, a default, a content mask and flags.
// A parameter built with a manager registers itself under its id and notifies the manager of
// its changes; the manager owns none of them. Setters may run on any thread; the value and the
// manager pointer are read without a lock.
class Parameter : private Lockable {
public:
    using Token = ParameterObserver::Token;

    enum class Type : std::int32_t {
        SINT = 1,    // integer -64..63
        UINT = 2,    // integer 0..127
        SFLOAT = 3,  // -1..1
        UFLOAT = 4,  // 0..1
        BOOL = 5,    // off/on
    };

    enum class Options : std::uint32_t {
        NONE = 0,
        HIDDEN_FROM_HOST = 0x1,      // not in the host's parameter tree, never forwarded to it
        KEEP_ON_INITIALIZE = 0x400,  // initialisation leaves it alone
        NO_DESERIALIZE = 0x800,      // documents never set it
        NO_SERIALIZE = 0x1000,       // documents never contain it
    };

    Parameter(const Parameter&) = delete;
    Parameter& operator=(const Parameter&) = delete;
    virtual ~Parameter();

    // Fixed-point text with six decimals; the integer types and Bool have their own forms.
    virtual std::string displayValue_from(float value) const;
    // Quantises to the type and range, then stores and notifies.
    virtual void setNormalizedValue(float value, Token token, AutomationEventType type) = 0;
    // The normalised bounds of the parameter's own range.
    virtual float normalizedMinValue() const;
    virtual float normalizedMaxValue() const;
    virtual bool isSupportedSerializedName(const std::string& name) const;
    // Reads the value text of one document line. A text without a number, or with a number that
    // is out of range, infinite or NaN, sets the default and answers false.
    virtual bool deserialize(const std::string& name, const std::string& value, int version, Token token);

    // The manager this parameter notifies, or none once the manager went away. Lock-free, so the
    // render thread may ask.
    ParameterManager* manager() const { return manager_.load(std::memory_order_acquire); }
    Type type() const { return type_; }
    SerializeWhat contentMask() const { return contentMask_; }
    Options options() const { return options_; }
    bool hasOption(Options option) const;
    int id() const { return id_; }
    std::uint32_t notifyInterval() const { return notifyInterval_; }
    const std::string& displayName() const { return displayName_; }
    const std::string& serializedName() const { return serializedName_; }

    float normalizedValue() const { return normalizedValue_.load(std::memory_order_relaxed); }
    float normalizedDefaultValue() const { return normalizedDefault_; }
    // Stored changes so far.
    std::uint32_t changeCount() const;

    float concreteValue() const;
    // A concrete set is always a plain set (NO_GESTURE).
    void setConcreteValue(float value, Token token);

    // Conversions by type; the parameter's own range is not applied. NaN stays NaN.
    static float normalizedToConcreteValue(Type type, float normalized);
    static float concreteToNormalizedValue(Type type, float concrete);

protected:
    Parameter(ParameterManager* manager, Type type, int id, std::string displayName, std::string serializedName,
              float normalizedDefault, Options options, SerializeWhat contentMask, std::uint32_t notifyInterval);

    // The common store step of every setter: requested is the caller's value before any
    // clamping (for the equality rule and the NaN check), quantised the value to store.
    void storeNormalizedValue(float requested, float quantised, Token token, AutomationEventType type);

private:
    friend class ParameterManager;
    void detachFromManager();
    bool shouldNotify(float stored) const;

    // Written under the parameter's lock (registration and detaching), read by anyone.
    std::atomic<ParameterManager*> manager_;
    const Type type_;
    const SerializeWhat contentMask_;
    const Options options_;
    const int id_;
    const std::uint32_t notifyInterval_;
    const std::string displayName_;
    const std::string serializedName_;
    std::atomic<float> normalizedValue_;
    const float normalizedDefault_;
    std::uint32_t changeCount_ = 0;
    float lastNotifiedValue_;
};

template <>
struct IsBitMask<Parameter::Options> : std::true_type {};

}  // namespace Drevik

#endif
