/*
 * Keeps a table of state providers, which snapshot() polls on demand, and a single sink, to which
 * record() pushes each event at once. Events carry the Director's virtual time; without a sink
 * they are dropped, not buffered.
 */
#include "engine/base/Telemetry.h"

#include <map>

#include "engine/director/Director.h"

namespace engine {

namespace {
std::map<std::string, Telemetry::Provider>& providers() {
    static std::map<std::string, Telemetry::Provider> table;
    return table;
}
Telemetry::EventSink& sink() {
    static Telemetry::EventSink s;
    return s;
}
}  // namespace

// An empty provider stays in the table, but snapshot() leaves its key out.
void Telemetry::setState(const std::string& key, Provider provider) { providers()[key] = std::move(provider); }

nlohmann::json Telemetry::snapshot() {
    nlohmann::json state = nlohmann::json::object();
    for (const auto& [key, provider] : providers())
        if (provider) state[key] = provider();
    return state;
}

void Telemetry::record(const std::string& kind, const nlohmann::json& value, const nlohmann::json& fields) {
    if (!sink()) return;
    nlohmann::json event = nlohmann::json::object();
    event["t"] = Director::getInstance()->getTotalTime();
    event[kind] = value;
    // Extra fields go in last, so one named "t" or like the kind replaces the value set above.
    for (auto it = fields.begin(); it != fields.end(); ++it) event[it.key()] = it.value();
    sink()(event);
}

void Telemetry::setEventSink(EventSink s) { sink() = std::move(s); }
bool Telemetry::hasEventSink() { return static_cast<bool>(sink()); }

void Telemetry::resetForTests() {
    providers().clear();
    sink() = nullptr;
}

}  // namespace engine
