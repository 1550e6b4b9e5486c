// What a running game shows to tools: named pieces of state for dumps, and a log of events
// (platform calls, sounds, screen switches) stamped with the virtual time.
//
// A game registers state providers (by name) and records events; the headless host
// reads snapshot() for its dumps and installs an event sink for its JSON-lines log. Without a sink,
// recording an event costs one check.
#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class Telemetry {
public:
    using Provider = std::function<nlohmann::json()>;
    using EventSink = std::function<void(const nlohmann::json& event)>;

    // ---- state --------------------------------------------------------------------------------
    // Registers (or replaces) the provider of one key of the state snapshot.
    static void setState(const std::string& key, Provider provider);
    // Every registered key with its provider's current value, keys in alphabetical order.
    static nlohmann::json snapshot();

    // ---- events -------------------------------------------------------------------------------
    // Records {"t": <virtual seconds>, <kind>: <value>, ...fields}; e.g. record("call", "showBanner").
    static void record(const std::string& kind, const nlohmann::json& value,
                       const nlohmann::json& fields = nlohmann::json::object());
    static void setEventSink(EventSink sink);
    static bool hasEventSink();

    // Tests only: forget providers and the sink.
    static void resetForTests();
};

}  // namespace engine
