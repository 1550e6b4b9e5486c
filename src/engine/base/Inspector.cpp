/*
 * Keeps a table of named state providers and one event sink, both process-wide. State is pulled,
 * with providers run only when a snapshot is taken, while events are pushed to the sink as they
 * are recorded.
 */
#include "engine/base/Inspector.h"

#include <map>

#include "engine/director/Director.h"

namespace engine {

namespace {
std::map<std::string, Inspector::Provider>& providers() {
    static std::map<std::string, Inspector::Provider> table;
    return table;
}
Inspector::EventSink& sink() {
    static Inspector::EventSink s;
    return s;
}
}  // namespace

// A key set again replaces its provider; an empty provider leaves the key out of snapshots.
void Inspector::setState(const std::string& key, Provider provider) { providers()[key] = std::move(provider); }

nlohmann::json Inspector::snapshot() {
    nlohmann::json state = nlohmann::json::object();
    for (const auto& [key, provider] : providers())
        if (provider) state[key] = provider();
    return state;
}

void Inspector::record(const std::string& kind, const nlohmann::json& value, const nlohmann::json& fields) {
    // Without a sink nothing is built and the Director is not touched.
    if (!sink()) return;
    nlohmann::json event = nlohmann::json::object();
    event["t"] = Director::getInstance()->getTotalTime();
    event[kind] = value;
    // Copied last, so a field named "t" or like the kind overwrites that entry.
    for (auto it = fields.begin(); it != fields.end(); ++it) event[it.key()] = it.value();
    sink()(event);
}

void Inspector::setEventSink(EventSink s) { sink() = std::move(s); }
bool Inspector::hasEventSink() { return static_cast<bool>(sink()); }

void Inspector::resetForTests() {
    providers().clear();
    sink() = nullptr;
}

}  // namespace engine
