// Builds the node tree of one scene file from its parsed JSON (used by SceneFileReader).
//
// Every node is built from its "type" and the fields of docs/scene-files.md. Faults are logged with
// the file and the node path ("root[0]/nv[3]/face[1].scale": names with child indices) and the node
// goes on with defaults; building never fails. Numbers out of their field's range count as faults,
// trees deeper than 100 nodes (nested files included) lose the children beyond, and a tree of more
// than kMaxNodes nodes (nested files included) loses the nodes past that count.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class Node;

namespace scenefile {

// Reads and checks a scene file (format, version, root). Logs the fault and returns false when the
// file is missing or malformed.
bool readDocument(const std::string& file, nlohmann::json& document);

class SceneNodeBuilder {
public:
    static constexpr std::size_t kMaxNodes = 10000;

    explicit SceneNodeBuilder(std::string file) : _file(std::move(file)) {}
    // The root node built from `root` (autoreleased, no parent).
    Node* build(const nlohmann::json& root);

private:
    Node* buildNode(const nlohmann::json& in, const std::string& path);
    Node* createOfType(const nlohmann::json& in, const std::string& type, const std::string& path);
    void applyCommon(Node* node, const nlohmann::json& in, const std::string& path, bool ownSize);
    void fault(const std::string& path, const std::string& field, const std::string& problem) const;

    // Typed field readers: false (and a log line) when the field is present but of the wrong kind
    // or out of [low, high].
    bool readVec2(const nlohmann::json& in, const char* field, const std::string& path, float& x, float& y,
                  double low, double high) const;
    bool readNumber(const nlohmann::json& in, const char* field, const std::string& path, float& value, double low,
                    double high) const;
    bool readInt(const nlohmann::json& in, const char* field, const std::string& path, int& value, int low,
                 int high) const;
    // [r, g, b] or [r, g, b, a], each clamped to 0..255; false when not an array of that many numbers.
    static bool readColor(const nlohmann::json& in, uint8_t* out, std::size_t channels);
    bool readString(const nlohmann::json& in, const char* field, const std::string& path, std::string& value) const;
    // A file named by the scene file: a resource name, never an absolute path or one that climbs out.
    bool readName(const nlohmann::json& in, const char* field, const std::string& path, std::string& value) const;

    std::string _file;
};

}  // namespace scenefile
}  // namespace engine
