/*
 * Provides an observer that keeps every notification in order of arrival, for tests to inspect
 * afterwards.
 */
#ifndef DREVIK_TESTS_ENGINE_PARAMETERFIXTURES_HPP
#define DREVIK_TESTS_ENGINE_PARAMETERFIXTURES_HPP

#include <vector>

#include "engine/Parameter.hpp"
#include "engine/ParameterObserver.hpp"

namespace Drevik::Test {

// Records every change it is told about.
struct RecordingObserver : ParameterObserver {
    struct Change {
        int id;
        Token token;
        AutomationEventType type;
        float value;
    };
    std::vector<Change> changes;

    void didChangeParam(const Parameter* parameter, Token token, AutomationEventType type) override {
        // The value is copied now, so later changes to the parameter do not alter the record.
        changes.push_back({parameter->id(), token, type, parameter->normalizedValue()});
    }
};

}  // namespace Drevik::Test

#endif
